// The two reference-counted pools through which cells share their texts and compiled code.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "model/foundation/bytes.h"
#include "model/foundation/grow_array.h"

namespace qalt {

// The index of no blob. As a text it stands for the empty text.
inline constexpr int kNoBlob = -1;
// The save index of a blob that no writer has numbered.
inline constexpr int kUnsaved = -1;

// Blocks on the document heap, addressed by index. A blob's data never moves, equal blobs are not
// merged, and a pool that only grows hands out 0, 1, 2, ...
class BlobPool {
 public:
  BlobPool() = default;
  ~BlobPool() { Clear(); }
  BlobPool(const BlobPool&) = delete;
  BlobPool& operator=(const BlobPool&) = delete;

  // Copies the data into a new blob. Gives kNoBlob when memory runs out.
  int Add(Bytes data, int references = 1);
  int AddText(std::u16string_view text, int references = 1);

  int AddRef(int index) {
    if (index != kNoBlob) ++BlobAt(index).references;
    return index;
  }
  // Frees the blob with its last reference. Code is released through ReleaseCode instead.
  void Release(int index) {
    if (index != kNoBlob && --BlobAt(index).references <= 0) Free(index);
  }
  // Frees every blob, and returns how many there were.
  int Clear();

  std::span<uint8_t> Data(int index) const {
    Blob& blob = BlobAt(index);
    return {reinterpret_cast<uint8_t*>(&blob + 1), blob.size};
  }
  std::u16string_view Text(int index) const {
    if (index == kNoBlob) return {};
    const Blob& blob = BlobAt(index);
    return {reinterpret_cast<const char16_t*>(&blob + 1), blob.size / sizeof(char16_t)};
  }
  int ReferenceCount(int index) const { return BlobAt(index).references; }

  int slot_count() const { return slots_.size(); }
  int used_count() const { return used_count_; }
  bool IsUsed(int index) const { return slots_.HasIndex(index) && slots_[index].blob; }

  // A writer numbers the blobs between these two calls, and adds or frees none meanwhile. The first
  // returns the number of blobs in use; the second resets every save index.
  int UnlinkFreeList();
  void RebuildFreeList();
  int SaveIndex(int index) const { return BlobAt(index).save_index; }
  void SetSaveIndex(int index, int save_index) { BlobAt(index).save_index = save_index; }

 private:
  // The data follows the header.
  struct Blob {
    int32_t references;
    int32_t save_index;
    uint32_t size;
  };
  struct Slot {
    Blob* blob = nullptr;
    int next_free = kNoBlob;
  };

  Blob& BlobAt(int index) const { return *slots_[index].blob; }
  void Free(int index);

  GrowArray<Slot> slots_;
  int free_head_ = kNoBlob;
  int used_count_ = 0;
};

// The process's pools, for as long as this object lives. The application holds it.
class DocumentPools {
 public:
  DocumentPools();
  ~DocumentPools();

  // Empties both pools and replaces the document heap with a fresh one.
  void Reset();

 private:
  friend BlobPool& StringPool();
  friend BlobPool& CodePool();
  static inline DocumentPools* current_ = nullptr;

  BlobPool strings_;
  BlobPool code_;
};

inline BlobPool& StringPool() { return DocumentPools::current_->strings_; }
inline BlobPool& CodePool() { return DocumentPools::current_->code_; }

}  // namespace qalt
