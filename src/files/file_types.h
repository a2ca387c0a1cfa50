// The table of file types: how each is recognised, opened and written.
#pragma once

#include <string_view>

#include "files/contexts.h"

namespace qalt {

struct FileFormat {
  FileType type;
  std::u16string_view extension;
  // Such a file is the workbook: it gives it its name, is locked, and opens into a workbook without
  // sheets. Any other holds the data of one sheet, and is imported into a sheet or exported from
  // it.
  bool holds_workbook;
  // Reads the file into the workbook. The separator is for text; 0 asks for the type's own. Null
  // for a type that is only written.
  bool (*open)(Workbook& workbook, std::u16string_view path, char16_t separator);
  // Failures go to the error status.
  void (*write)(Workbook& workbook, const ExportContext& context, char16_t separator);
};

const FileFormat& FileFormatOf(FileType type);

// By the extension, in either case. Native for one that names no other type.
FileType FileTypeFromExtension(std::u16string_view path);

}  // namespace qalt
