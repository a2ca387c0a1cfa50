/*
 * Wraps the one document heap, which must have been created before anything is allocated, resized
 * or freed in it.
 */
#include "model/foundation/doc_heap.h"

#include <optional>

#include "model/foundation/grow_array.h"
#include "model/foundation/leak_count.h"
#include "platform/heap.h"

namespace qalt {
namespace {

constinit std::optional<platform::Heap> heap;

}  // namespace

void CreateDocHeap() {
  if (!heap) heap.emplace();
}

void DestroyDocHeap() {
  // Blocks still held are counted before the reset discards them.
  if (heap) leaked_block_count += heap->BlockCount();
  heap.reset();
}

void* DocHeapAlloc(size_t bytes) { return HeapReallocate(nullptr, bytes); }

void* HeapReallocate(void* block, size_t bytes) {
  // While an out-of-memory error is pending and the platform still reports a shortage, the heap is
  // not even asked.
  void* resized = HasBeenRefusedMemory() ? nullptr : heap->Reallocate(block, bytes);
  if (!resized) ErrorStatus::Set(Error::OutOfMemory);
  return resized;
}

void* DocHeapShrink(void* block, size_t bytes) { return heap->Shrink(block, bytes); }

void DocHeapFree(void* block) {
  if (block) heap->Free(block);
}

}  // namespace qalt
