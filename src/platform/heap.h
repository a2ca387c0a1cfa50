// A private heap: blocks that are freed one by one, or all at once with the heap.
#pragma once

#include <cstddef>

namespace qalt::platform {

class Heap {
 public:
  Heap() = default;
  // Frees every block that is still allocated.
  ~Heap();
  Heap(const Heap&) = delete;
  Heap& operator=(const Heap&) = delete;

  // An uninitialized block, aligned for any type; null on failure.
  [[nodiscard]] void* Allocate(size_t bytes);
  // Resizes a block, or allocates one for null. On failure returns null and keeps the old block.
  [[nodiscard]] void* Reallocate(void* block, size_t bytes);
  // Frees a block of this heap. Null is allowed.
  void Free(void* block);

  // How many blocks are allocated.
  size_t BlockCount() const { return block_count_; }

 private:
  // Precedes each block and chains it into a ring.
  struct alignas(std::max_align_t) Link {
    Link* previous;
    Link* next;
  };

  Link ring_{&ring_, &ring_};
  size_t block_count_ = 0;
};

// For tests: while this lives, all heaps together grant `successes` more requests and then fail.
class ScopedAllocationFailure {
 public:
  explicit ScopedAllocationFailure(size_t successes = 0);
  ~ScopedAllocationFailure();
  ScopedAllocationFailure(const ScopedAllocationFailure&) = delete;
  ScopedAllocationFailure& operator=(const ScopedAllocationFailure&) = delete;
};

// Counts one request against a ScopedAllocationFailure, for allocators that are no Heap.
// Always true outside tests.
bool MayAllocate();

}  // namespace qalt::platform
