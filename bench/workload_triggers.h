#pragma once
// The `triggers` workload of waymark-bench (bench/peer-workloads.md).

namespace wm {

/// Runs n trigger boxes and m bouncing spheres for `frames` frames of 1/60 s, prints the
/// RESULT line (with entered=, exited=, inside_now=) and returns the exit code: 1 when
/// entered − exited differs from the spheres inside a box at the end, else 0.
int RunTriggersWorkload(int n, int m, int frames);

}  // namespace wm
