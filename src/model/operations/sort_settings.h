// How the selection is sorted. The Sort dialog, edit scripts and tasks share one record.
#pragma once

#include <array>

#include "model/cell_range.h"

namespace qalt {

struct SortKey {
  static constexpr int kNone = -1;

  int offset = kNone;  // Of the key's column (or row) from the start of the range.
  bool ascending = true;
};

struct SortSettings {
  void Reset() { *this = {}; }

  bool header = false;  // The first row stays in place.
  bool case_sensitive = false;
  Axis reordered = Axis::Rows;
  std::array<SortKey, 3> keys;
};

inline SortSettings& CurrentSortSettings() {
  static SortSettings settings;
  return settings;
}

}  // namespace qalt
