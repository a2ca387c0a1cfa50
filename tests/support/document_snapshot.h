// The whole current workbook as text, for tests that expect to get a document back.
#pragma once

#include <string>

namespace qalt {

struct SnapshotOptions {
  bool results = true;  // The cached results of formulas.
};

// One fact on each line, so that a failed comparison shows what differs. Formats are spelled out,
// and so are equal whatever their indices. Selections and other view state are left out.
std::string DocumentSnapshot(SnapshotOptions options = {});

}  // namespace qalt
