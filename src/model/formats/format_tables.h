// The workbook's tables of fonts, cell formats and number formats.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>

#include "model/formats/cell_format.h"
#include "model/formats/font_record.h"
#include "model/formats/number_format.h"
#include "model/foundation/grow_array.h"

namespace qalt {

// Records that are named by index and found by content. Adding one invalidates references to the
// others. When the table is full or memory runs out, adding is Error::OutOfMemory and gives 0.
template <typename Record>
class InternTable {
 public:
  // Files hold an index in 16 signed bits.
  static constexpr int kMaxSize = INT16_MAX;

  int size() const { return records_.size(); }
  bool HasIndex(int index) const { return records_.HasIndex(index); }
  const Record* begin() const { return records_.begin(); }
  const Record* end() const { return records_.end(); }

  // An index outside the table reads as record 0.
  const Record& operator[](int index) const {
    if (HasIndex(index)) return records_[index];
    static const Record none;
    return records_.empty() ? none : records_[0];
  }

  // The first equal record.
  std::optional<int> Find(const Record& record) const {
    if (indexed_count_ == 0) index_.clear();
    for (; indexed_count_ < size(); ++indexed_count_) {
      const Record& next = records_[indexed_count_];
      if (!FindIndexed(next)) index_.emplace(next.Hash(), indexed_count_);
    }
    return FindIndexed(record);
  }

  int Add(Record record) {
    if (size() < kMaxSize) return records_.Add(std::move(record)).value_or(0);
    ErrorStatus::Set(Error::OutOfMemory);
    return 0;
  }
  int FindOrAdd(const Record& record) {
    const std::optional<int> found = Find(record);
    return found ? *found : Add(record);
  }

  // Stores at the index, growing to reach it.
  void Set(int index, Record record) {
    if (index < indexed_count_) indexed_count_ = 0;
    if (index >= 0 && index < kMaxSize) records_.SetAtGrow(index, std::move(record));
  }
  void RemoveAt(int index) {
    indexed_count_ = 0;
    records_.RemoveAt(index);
  }

 private:
  std::optional<int> FindIndexed(const Record& record) const {
    for (auto [entry, last] = index_.equal_range(record.Hash()); entry != last; ++entry) {
      if (records_[entry->second].Equals(record)) return entry->second;
    }
    return std::nullopt;
  }

  GrowArray<Record> records_;
  // From hash to index, over the first records. Find brings it up to date.
  mutable std::unordered_multimap<size_t, int> index_;
  mutable int indexed_count_ = 0;
};

using FontTable = InternTable<FontRecord>;
using CellFormatTable = InternTable<CellFormat>;
using NumberFormatTable = InternTable<NumberFormat>;

}  // namespace qalt
