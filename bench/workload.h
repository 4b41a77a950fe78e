#pragma once
// Workloads of the waymark-bench program (see waymark_bench.cpp): each builds its world
// during the untimed set-up, counts its own events while the frames run, and says how
// many it expects.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace wm {

class Engine;

namespace bench {

/// The run's sizes as given on the command line.
struct WorkloadArgs {
  int n = 0;       ///< components (or trigger boxes)
  int m = 0;       ///< moving spheres (triggers only; 0 otherwise)
  int frames = 0;  ///< frames simulated
};

class Workload {
 public:
  virtual ~Workload() = default;
  /// Builds the world (untimed).
  virtual void SetUp(Engine& engine, const WorkloadArgs& args) = 0;
  /// Events the workload counted while the frames ran.
  virtual int64_t Events() const = 0;
  /// Events expected, worked out apart from the engine; -1 when there is no such count.
  virtual int64_t Expected(const WorkloadArgs& args) const = 0;
  /// Units the per-node figure divides by (n by default).
  virtual int64_t Units(const WorkloadArgs& args) const { return args.n; }
  /// Checks after the run, with extra "key=value" fields for the result line; false fails the run.
  virtual bool Check(std::string& extraFields) {
    (void)extraFields;
    return true;
  }
};

using WorkloadFactory = std::unique_ptr<Workload> (*)();

/// Registers a mode at start-up; returns true so it can initialise a static.
bool RegisterWorkload(const char* mode, WorkloadFactory factory);
/// The workload of a mode, or null when none is built into this program.
std::unique_ptr<Workload> MakeWorkload(const std::string& mode);
/// Every registered mode, in name order.
std::vector<std::string> WorkloadModes();

}  // namespace bench
}  // namespace wm
