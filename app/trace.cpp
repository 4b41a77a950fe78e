#include "app/trace.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace wm {

Json FloatJson(float value) {
  if (!std::isfinite(value)) return nullptr;  // JSON has no NaN or infinity
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  if (ec != std::errc()) return static_cast<double>(value);
  *end = '\0';
  return std::strtod(buf, nullptr);
}

namespace {
// Clock values are sums of float frame times: microseconds are plenty and read better.
double Micro(double seconds) { return std::round(seconds * 1e6) / 1e6; }
}  // namespace

Trace::Trace(std::function<TraceClock()> clock, std::ostream* out) : clock_(std::move(clock)), out_(out) {}

void Trace::Emit(const std::string& ev, Json fields) {
  EmitAt(clock_ ? clock_() : TraceClock{}, ev, std::move(fields));
}

void Trace::EmitAt(const TraceClock& c, const std::string& ev, Json fields) {
  Json e = Json::object();
  e["t"] = Micro(c.t);
  e["gt"] = Micro(c.gt);
  e["f"] = c.f;
  e["ev"] = ev;
  if (fields.is_object())
    for (auto& [key, value] : fields.items()) e[key] = value;
  if (out_) *out_ << Line(e) << '\n' << std::flush;
  for (auto& o : observers_) o(e);
  if (keep) events_.push_back(std::move(e));
}

std::string Trace::Line(const Json& event) {
  // Replace bad UTF-8 rather than throw: a log line from game data must not end the run.
  return event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace wm
