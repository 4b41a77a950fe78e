#pragma once
// Live heap bytes, counted by the benchmarks' operator new (bench_core.cpp) while tracking is on.

namespace wm::bench_heap {

/// Starts counting from zero.
void Start();
/// Stops counting; returns the bytes allocated and not freed since Start.
long long Stop();

}  // namespace wm::bench_heap
