#include "platform/heap.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <utility>

#include <malloc.h>
#include <sys/mman.h>

namespace qalt::platform {
namespace {

// How much is granted between two looks at what the host has left.
constexpr size_t kCredit = kMemoryHeadroom / 8;
// What an allocator may add to a request.
constexpr size_t kBlockOverhead = 32;

size_t credit = kCredit;
bool is_short = false;
std::optional<size_t> requests_left;

// The pages are never touched, so asking costs no memory.
bool CanMap(size_t bytes) {
  void* pages = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return pages != MAP_FAILED && munmap(pages, bytes) == 0;
}

bool CanMalloc(size_t bytes) {
  void* volatile block = std::malloc(bytes);
  const bool granted = block != nullptr;
  std::free(block);
  return granted;
}

// Freed memory mostly stays with the allocator, in one piece or in many. Small pieces serve only
// small requests, so they count for no more than half.
bool HostHasRoomFor(size_t bytes) {
  constexpr size_t kHalf = kMemoryHeadroom / 2;
  return CanMap(bytes + kMemoryHeadroom) || CanMalloc(bytes + kMemoryHeadroom) ||
         (CanMap(bytes + kHalf) && mallinfo2().fordblks >= kHalf);
}

bool Grant(size_t bytes) {
  if (bytes > PTRDIFF_MAX / 2) return false;
  if (requests_left) {
    if (*requests_left == 0) return false;
    --*requests_left;
  }
  if (bytes + kBlockOverhead <= credit) {
    credit -= bytes + kBlockOverhead;
    return true;
  }
  const bool granted = HostHasRoomFor(bytes);
  credit = granted ? kCredit : 0;
  return granted;
}

}  // namespace

bool MayAllocate(size_t bytes) {
  is_short = !Grant(bytes);
  return !is_short;
}

bool IsMemoryShort() { return is_short; }

// However short memory has been, an empty workbook must be possible.
Heap::Heap() { credit = kCredit; }

Heap::~Heap() {
  for (Link* link = ring_.next; link != &ring_;) std::free(std::exchange(link, link->next));
}

void* Heap::Allocate(size_t bytes) {
  if (!MayAllocate(bytes)) return nullptr;
  auto* link = static_cast<Link*>(std::malloc(sizeof(Link) + bytes));
  if (!link) return nullptr;
  *link = {&ring_, ring_.next};
  link->previous->next = link->next->previous = link;
  ++block_count_;
  return link + 1;
}

void* Heap::Reallocate(void* block, size_t bytes) {
  if (!block) return Allocate(bytes);
  return MayAllocate(bytes) ? Resize(block, bytes) : nullptr;
}

void* Heap::Shrink(void* block, size_t bytes) {
  void* shrunk = Resize(block, bytes);
  return shrunk ? shrunk : block;
}

void* Heap::Resize(void* block, size_t bytes) {
  auto* link =
      static_cast<Link*>(std::realloc(static_cast<Link*>(block) - 1, sizeof(Link) + bytes));
  if (!link) return nullptr;
  link->previous->next = link->next->previous = link;
  return link + 1;
}

void Heap::Free(void* block) {
  if (!block) return;
  Link* link = static_cast<Link*>(block) - 1;
  link->previous->next = link->next;
  link->next->previous = link->previous;
  --block_count_;
  std::free(link);
}

ScopedAllocationFailure::ScopedAllocationFailure(size_t successes) { requests_left = successes; }

ScopedAllocationFailure::~ScopedAllocationFailure() { requests_left.reset(); }

}  // namespace qalt::platform
