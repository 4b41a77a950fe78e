// waymark-bench: one peer workload per run, measured the way the peer engine is.
//
//   waymark-bench mode=update|noop|timers|triggers n=N [m=M] frames=F
//
// Every run simulates exactly F frames of 1/60 s at time scale 1 with one physics step
// per frame, after an untimed set-up, and prints one line:
//
//   RESULT mode=<mode> n=<n> m=<m> frames=<F> wall_ms=<ms> per_frame_us=<us> per_node_ns=<ns>
//          events=<count> expected=<count>
//
// Exit status: 0 when the events match what was expected, 1 when they do not (or a
// workload's own check fails), 2 for bad arguments or a mode this build cannot run.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include "platform/core/engine.h"
#include "workload.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;

struct Options {
  std::string mode;
  std::optional<long> n, m, frames;
};

int Usage(const std::string& problem) {
  std::cerr << "waymark-bench: " << problem << "\n"
            << "usage: waymark-bench mode=update|noop|timers|triggers n=N [m=M] frames=F\n";
  return 2;
}

std::optional<long> ParseCount(const std::string& text) {
  if (text.empty() || text.size() > 9) return std::nullopt;
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  return std::stol(text);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace wm;
  Options opt;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const size_t eq = arg.find('=');
    if (eq == std::string::npos) return Usage("expected key=value, got '" + arg + "'");
    const std::string key = arg.substr(0, eq), value = arg.substr(eq + 1);
    if (key == "mode") {
      opt.mode = value;
      continue;
    }
    std::optional<long>* target = key == "n" ? &opt.n : key == "m" ? &opt.m : key == "frames" ? &opt.frames : nullptr;
    if (!target) return Usage("unknown argument '" + key + "'");
    *target = ParseCount(value);
    if (!*target) return Usage("'" + key + "' needs a whole number, got '" + value + "'");
  }
  if (opt.mode.empty() || !opt.n || !opt.frames) return Usage("mode, n and frames are required");
  if (*opt.n < 1 || *opt.frames < 1) return Usage("n and frames must be at least 1");

  std::unique_ptr<bench::Workload> workload = bench::MakeWorkload(opt.mode);
  if (!workload) {
    if (opt.mode == "triggers") {
      std::cerr << "waymark-bench: mode 'triggers' is not available in this build: it needs the collider "
                   "components (BoxCollider, SphereCollider with isTrigger) and the physics step\n";
      return 2;
    }
    std::string modes;
    for (auto& name : bench::WorkloadModes()) modes += (modes.empty() ? "" : ", ") + name;
    return Usage("unknown mode '" + opt.mode + "' (this build runs: " + modes + ")");
  }

  bench::WorkloadArgs args;
  args.n = static_cast<int>(*opt.n);
  args.m = opt.m ? static_cast<int>(*opt.m) : 0;
  args.frames = static_cast<int>(*opt.frames);

  Engine engine;
  engine.log.capture = false;
  engine.log.echo = true;  // nothing should be logged; if something is, show it
  engine.time.SetTimeScale(1);
  engine.time.fixedDeltaTime = kFrameTime;  // one physics step per frame
  workload->SetUp(engine, args);

  const auto begin = std::chrono::steady_clock::now();
  engine.RunFrames(args.frames, kFrameTime);
  const auto end = std::chrono::steady_clock::now();

  const double wallMs = std::chrono::duration<double, std::milli>(end - begin).count();
  const double perFrameUs = wallMs * 1e3 / args.frames;
  const double perNodeNs = wallMs * 1e6 / args.frames / static_cast<double>(workload->Units(args));
  const int64_t events = workload->Events();
  const int64_t expected = workload->Expected(args);
  std::string extra;
  const bool checked = workload->Check(extra);

  std::printf(
      "RESULT mode=%s n=%d m=%d frames=%d wall_ms=%.3f per_frame_us=%.3f per_node_ns=%.3f events=%lld "
      "expected=%lld%s%s\n",
      opt.mode.c_str(), args.n, args.m, args.frames, wallMs, perFrameUs, perNodeNs, static_cast<long long>(events),
      static_cast<long long>(expected), extra.empty() ? "" : " ", extra.c_str());
  std::fflush(stdout);
  if (expected >= 0 && events != expected) {
    std::cerr << "waymark-bench: counted " << events << " events, expected " << expected << "\n";
    return 1;
  }
  return checked ? 0 : 1;
}
