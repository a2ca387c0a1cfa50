// The widths, formats and flags of a sheet's columns.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

#include "model/foundation/bytes.h"
#include "model/foundation/grow_array.h"

namespace qalt {

// Widths count in 1/256 of the width of the default font's digit "0".
inline constexpr int kWidthUnitsPerDigit = 256;
inline constexpr int kDefaultColumnWidth = 2300;
inline constexpr int kMaxOutlineLevel = 7;

struct ColumnInfo {
  static constexpr BitField kHidden{0, 1};
  static constexpr BitField kOutlineLevel{8, 3};

  bool IsDefault() const { return width <= 0 && format == 0 && flags == 0; }
  bool hidden() const { return kHidden.Get(flags); }
  int outline_level() const { return kOutlineLevel.Get(flags); }
  void SetHidden(bool hidden) { kHidden.Set(flags, hidden); }
  void SetOutlineLevel(int level) {
    kOutlineLevel.Set(flags, std::clamp(level, 0, kMaxOutlineLevel));
  }
  bool operator==(const ColumnInfo&) const = default;

  int width = -1;  // The default unless above 0. A hidden column keeps its width.
  int format = 0;  // The cell format of the whole column; 0 is none.
  uint16_t flags = 0;
};

// Neighbouring columns with equal records.
struct ColumnRun {
  int first;
  int last;
  ColumnInfo info;
};

// Holds records up to the last column that ever had a setting. Each setter covers the columns from
// `first` to `last`, as far as they are on the sheet.
class ColumnInfoTable {
 public:
  int size() const { return columns_.size(); }

  ColumnInfo Get(int column) const {
    return columns_.HasIndex(column) ? columns_[column] : ColumnInfo{};
  }
  int Width(int column) const {
    const int width = Get(column).width;
    return width > 0 ? width : kDefaultColumnWidth;
  }
  int VisibleWidth(int column) const { return IsHidden(column) ? 0 : Width(column); }
  bool IsHidden(int column) const { return Get(column).hidden(); }
  int OutlineLevel(int column) const { return Get(column).outline_level(); }
  int Style(int column) const { return Get(column).format; }

  // Width 0 hides the columns, and any other shows them.
  void SetWidth(int first, int last, int width);
  void SetHidden(int first, int last, bool hidden);
  void SetOutlineLevel(int first, int last, int level);
  void SetStyle(int first, int last, int format);
  void SetRange(int first, int last, const ColumnInfo& info);
  void ResetRange(int first, int last);

  // Inserted columns copy the one to their left; those pushed off the sheet are dropped.
  void InsertColumns(int first, int count);
  void DeleteColumns(int first, int count) { columns_.RemoveAt(first, count); }

  // The first run of non-default records at or after `start`, with its width spelled out.
  std::optional<ColumnRun> NextRun(int start) const;

 private:
  template <typename Change>
  void ChangeEach(int first, int last, Change change);

  GrowArray<ColumnInfo> columns_;
};

}  // namespace qalt
