// What the Save As dialog and the file browser are asked for, and what they answer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qalt {

struct FileFilter {
  std::u16string description;
  std::vector<std::u16string> patterns;

  // Without regard to case. "*.*" takes every name, also one without a dot.
  bool Matches(std::u16string_view name) const;
};

// Reads "Description|*.a;*.b|Description|*.c".
std::vector<FileFilter> ParseFileFilters(std::u16string_view list);

struct FileRequest {
  std::u16string path;  // The name to start with, and then the full path chosen.
  std::vector<FileFilter> filters;
  int filter_index = 0;  // The one to start with, and then the one chosen.
};

}  // namespace qalt
