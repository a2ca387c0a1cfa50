/*
 * Holds one table row for each file type, with its extension and the functions that open and write
 * it. The templates fit functions of differing shapes to the two signatures of the table. Lookups
 * by type and by extension share one search, which falls back to the native row.
 */
#include "files/file_types.h"

#include <algorithm>

#include "files/dbase/dbf_table.h"
#include "files/delimited_text.h"
#include "files/excel/pxl_format.h"
#include "files/excel/xls_format.h"
#include "files/native/native_format.h"
#include "files/xml_export.h"
#include "model/foundation/locale_settings.h"
#include "model/foundation/paths.h"
#include "model/foundation/text.h"

namespace qalt {
namespace {

// The method is a template argument, so that each instance is a plain function that the table can
// point to.
template <bool (Workbook::*kOpen)(std::u16string_view)>
bool Open(Workbook& workbook, std::u16string_view path, char16_t /*separator*/) {
  return (workbook.*kOpen)(path);
}

template <auto kWrite>
void Write(Workbook& workbook, const ExportContext& context, char16_t /*separator*/) {
  kWrite(workbook, context);
}

char16_t ListSeparator() { return CurrentLocale().list_separator; }
char16_t Tab() { return u'\t'; }

// Takes a function rather than a character, since the list separator depends on the locale at the
// time of the call.
template <char16_t (*kUsual)()>
bool OpenText(Workbook& workbook, std::u16string_view path, char16_t separator) {
  return workbook.ImportTextFile(path, separator != 0 ? separator : kUsual());
}

template <char16_t (*kUsual)()>
void WriteText(Workbook& workbook, const ExportContext& context, char16_t separator) {
  WriteDelimitedText(workbook, context, separator != 0 ? separator : kUsual());
}

// A dBase file holds one table, so only the active sheet is written.
void WriteDbf(Workbook& workbook, const ExportContext& context, char16_t /*separator*/) {
  WriteDbfTable(workbook.active_sheet(), context.stream);
}

// The first row stands in for whatever is not listed. Of two rows with one extension, the earlier
// is the one that the extension means.
constexpr FileFormat kFormats[] = {
    {FileType::Native, u".qx", true, Open<&Workbook::OpenNativeFile>, Write<WriteNativeWorkbook>},
    {FileType::CommaText, u".csv", false, OpenText<ListSeparator>, WriteText<ListSeparator>},
    {FileType::TabText, u".txt", false, OpenText<Tab>, WriteText<Tab>},
    {FileType::DBase, u".dbf", false, Open<&Workbook::ImportDbfFile>, WriteDbf},
    {FileType::PocketExcel, u".pxl", true, Open<&Workbook::OpenPocketExcelFile>,
     Write<WritePxlWorkbook>},
    {FileType::Excel97, u".xls", true, Open<&Workbook::OpenExcelFile>, Write<WriteXlsFile>},
    {FileType::Excel95, u".xls", true, Open<&Workbook::OpenExcelFile>, Write<WriteXlsFile>},
    {FileType::Xml, u".xml", false, nullptr, Write<WriteXmlExport>},
};

template <typename Predicate>
const FileFormat& FindFormat(Predicate predicate) {
  const FileFormat* found = std::ranges::find_if(kFormats, predicate);
  // The search never fails: a type or extension without a row gets the native one.
  return found == std::end(kFormats) ? kFormats[0] : *found;
}

}  // namespace

const FileFormat& FileFormatOf(FileType type) {
  return FindFormat([&](const FileFormat& format) { return format.type == type; });
}

// "A.XLS" gives Excel97, never Excel95, whose row comes later. A caller that needs the exact
// version must learn it from the file's content.
FileType FileTypeFromExtension(std::u16string_view path) {
  const std::u16string_view extension = GetPathExtension(path);
  return FindFormat(
             [&](const FileFormat& format) { return EqualsNoCase(format.extension, extension); })
      .type;
}

}  // namespace qalt
