// A private heap, whose blocks are freed one by one or all at once, and the limit on its growth.
#pragma once

#include <cstddef>

namespace qalt::platform {

// The standard containers and the host's libraries end the program when they get no memory. So the
// document, which can take no for an answer, must stop growing while this much is left for them.
inline constexpr size_t kMemoryHeadroom = 32 << 20;

// Whether that many bytes may be taken without using up the headroom. A Heap asks by itself.
bool MayAllocate(size_t bytes);
// Whether the last request was refused.
bool IsMemoryShort();

class Heap {
 public:
  Heap();
  // Frees every block that is still allocated.
  ~Heap();
  Heap(const Heap&) = delete;
  Heap& operator=(const Heap&) = delete;

  // An uninitialized block, aligned for any type; null on failure.
  [[nodiscard]] void* Allocate(size_t bytes);
  // Resizes a block, or allocates one for null. On failure returns null and keeps the old block.
  [[nodiscard]] void* Reallocate(void* block, size_t bytes);
  // Makes a block smaller, however short memory is.
  [[nodiscard]] void* Shrink(void* block, size_t bytes);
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

  static void* Resize(void* block, size_t bytes);

  Link ring_{&ring_, &ring_};
  size_t block_count_ = 0;
};

// For tests: while this lives, MayAllocate grants `successes` more requests and then none.
class ScopedAllocationFailure {
 public:
  explicit ScopedAllocationFailure(size_t successes = 0);
  ~ScopedAllocationFailure();
  ScopedAllocationFailure(const ScopedAllocationFailure&) = delete;
  ScopedAllocationFailure& operator=(const ScopedAllocationFailure&) = delete;
};

}  // namespace qalt::platform
