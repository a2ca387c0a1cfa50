#include "platform/heap.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <utility>

namespace qalt::platform {
namespace {

std::optional<size_t> requests_left;

}  // namespace

Heap::~Heap() {
  for (Link* link = ring_.next; link != &ring_;) std::free(std::exchange(link, link->next));
}

void* Heap::Allocate(size_t bytes) {
  if (bytes > PTRDIFF_MAX - sizeof(Link) || !MayAllocate()) return nullptr;
  auto* link = static_cast<Link*>(std::malloc(sizeof(Link) + bytes));
  if (!link) return nullptr;
  *link = {&ring_, ring_.next};
  link->previous->next = link->next->previous = link;
  ++block_count_;
  return link + 1;
}

void* Heap::Reallocate(void* block, size_t bytes) {
  if (!block) return Allocate(bytes);
  if (bytes > PTRDIFF_MAX - sizeof(Link) || !MayAllocate()) return nullptr;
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

bool MayAllocate() {
  if (!requests_left) return true;
  if (*requests_left == 0) return false;
  --*requests_left;
  return true;
}

}  // namespace qalt::platform
