/*
 * Stores texts and compiled code as counted blocks on the document heap, reached through numbered
 * slots. Free slots form a chain through next_free from free_head_: Add takes its first slot, and
 * Free puts one back in front.
 */
#include "model/foundation/blob_pool.h"

#include "model/foundation/doc_heap.h"
#include "model/foundation/leak_count.h"

namespace qalt {

int BlobPool::Add(Bytes data, int references) {
  if (free_head_ == kNoBlob) {
    if (!slots_.SetSize(slots_.size() + 1)) return kNoBlob;
    // The new slot becomes a chain of one. If the allocation below fails, it stays there for the
    // next Add.
    free_head_ = slots_.size() - 1;
  }
  void* block = DocHeapAlloc(sizeof(Blob) + data.size());
  if (!block) return kNoBlob;

  const int index = std::exchange(free_head_, slots_[free_head_].next_free);
  slots_[index] = {new (block) Blob{references, kUnsaved, static_cast<uint32_t>(data.size())}};
  std::copy(data.begin(), data.end(), Data(index).begin());
  ++used_count_;
  return index;
}

int BlobPool::AddText(std::u16string_view text, int references) {
  return Add(AsBytes(text), references);
}

void BlobPool::Free(int index) {
  DocHeapFree(slots_[index].blob);
  slots_[index] = {.next_free = std::exchange(free_head_, index)};
  --used_count_;
}

int BlobPool::Clear() {
  for (const Slot& slot : slots_) DocHeapFree(slot.blob);
  slots_.Free();
  free_head_ = kNoBlob;
  return std::exchange(used_count_, 0);
}

int BlobPool::UnlinkFreeList() {
  free_head_ = kNoBlob;
  return used_count_;
}

void BlobPool::RebuildFreeList() {
  free_head_ = kNoBlob;
  for (int index = 0; index < slots_.size(); ++index) {
    if (IsUsed(index)) {
      SetSaveIndex(index, kUnsaved);
    } else {
      // Each free slot goes in front of the last, so the highest free index is reused first.
      slots_[index].next_free = std::exchange(free_head_, index);
    }
  }
}

DocumentPools::DocumentPools() {
  CreateDocHeap();
  current_ = this;
}

DocumentPools::~DocumentPools() {
  // The blobs lie in the heap, so they go before it does; the pools' own destructors then find
  // nothing left to free.
  leaked_block_count += strings_.Clear() + code_.Clear();
  DestroyDocHeap();
  current_ = nullptr;
}

void DocumentPools::Reset() {
  leaked_block_count += strings_.Clear() + code_.Clear();
  DestroyDocHeap();
  CreateDocHeap();
}

}  // namespace qalt
