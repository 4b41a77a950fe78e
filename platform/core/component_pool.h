#pragma once
// Where components live in memory: blocks of a few sizes cut from large chunks, so the
// components made one after another (a scene loading, a spawner) sit next to each other and
// the per-frame passes over them stream through memory instead of jumping about the heap.
//
// Components are made and removed on the game thread only. Under the sanitizers every block
// comes from the ordinary heap, so use-after-free and leaks are still caught.

#include <cstddef>

namespace wm::component_pool {

/// A block of at least `size` bytes, aligned to 16.
void* Allocate(std::size_t size);
/// Returns a block of that size (the size given to Allocate) for reuse.
void Release(void* block, std::size_t size) noexcept;

}  // namespace wm::component_pool
