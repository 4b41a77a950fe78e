#include "app/expectations.h"

#include <algorithm>
#include <cmath>

namespace wm {

bool JsonMatches(const Json& expected, const Json& actual) {
  if (expected.is_number() && actual.is_number()) {
    const double a = expected.get<double>(), b = actual.get<double>();
    return std::fabs(a - b) <= 1e-5 * std::max(1.0, std::max(std::fabs(a), std::fabs(b)));
  }
  if (expected.is_object()) {
    if (!actual.is_object()) return false;
    for (auto& [key, value] : expected.items()) {
      auto it = actual.find(key);
      if (it == actual.end() || !JsonMatches(value, *it)) return false;
    }
    return true;
  }
  if (expected.is_array()) {
    if (!actual.is_array() || actual.size() != expected.size()) return false;
    for (size_t i = 0; i < expected.size(); ++i)
      if (!JsonMatches(expected[i], actual[i])) return false;
    return true;
  }
  return expected == actual;
}

std::vector<std::string> CheckExpectations(const std::vector<Expectation>& expect, const std::vector<Json>& events) {
  std::vector<std::string> failed;
  for (const Expectation& x : expect) {
    if (x.event) {
      int matches = 0;
      for (const Json& e : events) matches += JsonMatches(*x.event, e) ? 1 : 0;
      const bool ok = x.count ? matches == *x.count : matches > 0;
      if (!ok)
        failed.push_back(x.Describe() + ": " + std::to_string(matches) + " matching event" + (matches == 1 ? "" : "s") +
                         (x.count ? ", expected " + std::to_string(*x.count) : ""));
      continue;
    }
    const Json* last = nullptr;
    for (const Json& e : events) {
      if (e.value("ev", "") != "probe") continue;
      auto results = e.find("results");
      if (results == e.end()) continue;
      if (auto it = results->find(x.probe); it != results->end()) last = &*it;
    }
    if (!last) failed.push_back(x.Describe() + ": no step probed it");
    else if (!JsonMatches(x.equals, *last)) failed.push_back(x.Describe() + ": its last result was " + last->dump());
  }
  return failed;
}

}  // namespace wm
