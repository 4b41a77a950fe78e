/*
 * Maps mode names to workload factories; the map is a function-local static, so registrations made
 * by other files' static initialisers find it built whatever order they run in.
 */
#include <map>

#include "workload.h"

namespace wm::bench {

namespace {
std::map<std::string, WorkloadFactory>& Registry() {
  static std::map<std::string, WorkloadFactory> modes;
  return modes;
}
}  // namespace

bool RegisterWorkload(const char* mode, WorkloadFactory factory) {
  // A second registration of a mode replaces the first.
  Registry()[mode] = factory;
  return true;
}

std::unique_ptr<Workload> MakeWorkload(const std::string& mode) {
  auto it = Registry().find(mode);
  return it == Registry().end() ? nullptr : it->second();
}

std::vector<std::string> WorkloadModes() {
  std::vector<std::string> out;
  for (auto& [name, factory] : Registry()) out.push_back(name);
  return out;
}

}  // namespace wm::bench
