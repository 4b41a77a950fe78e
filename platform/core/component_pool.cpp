#include "platform/core/component_pool.h"

#include <memory>
#include <vector>

namespace wm::component_pool {

#if defined(WAYMARK_SANITIZE)
void* Allocate(std::size_t size) { return ::operator new(size); }
void Release(void* block, std::size_t) noexcept { ::operator delete(block); }
#else
namespace {

constexpr std::size_t kGrain = 16;      // block sizes are multiples of this
constexpr std::size_t kLargest = 1024;  // larger components come from the heap
constexpr std::size_t kChunkBytes = 64 * 1024;

struct FreeBlock {
  FreeBlock* next;
};

struct SizeClass {
  FreeBlock* free = nullptr;
  char* cursor = nullptr;  // the unused end of the newest chunk
  char* end = nullptr;
};

struct Pool {
  SizeClass classes[kLargest / kGrain];
  std::vector<std::unique_ptr<char[]> > chunks;  // kept for the program's life, reused through the free lists
};

Pool& ThePool() {
  static Pool* pool = new Pool();  // never destroyed: components may outlive static destructors
  return *pool;
}

std::size_t ClassOf(std::size_t size) { return (size + kGrain - 1) / kGrain - 1; }

}  // namespace

void* Allocate(std::size_t size) {
  if (size == 0) size = 1;
  if (size > kLargest) return ::operator new(size);
  Pool& pool = ThePool();
  const std::size_t index = ClassOf(size);
  SizeClass& c = pool.classes[index];
  if (FreeBlock* b = c.free) {
    c.free = b->next;
    return b;
  }
  const std::size_t bytes = (index + 1) * kGrain;
  if (c.cursor == nullptr || static_cast<std::size_t>(c.end - c.cursor) < bytes) {
    const std::size_t chunk = kChunkBytes / bytes * bytes;
    pool.chunks.emplace_back(new char[chunk]);  // operator new[] aligns to 16 here
    c.cursor = pool.chunks.back().get();
    c.end = c.cursor + chunk;
  }
  void* out = c.cursor;
  c.cursor += bytes;
  return out;
}

void Release(void* block, std::size_t size) noexcept {
  if (!block) return;
  if (size == 0) size = 1;
  if (size > kLargest) return ::operator delete(block);
  SizeClass& c = ThePool().classes[ClassOf(size)];
  auto* b = static_cast<FreeBlock*>(block);
  b->next = c.free;
  c.free = b;
}
#endif

}  // namespace wm::component_pool
