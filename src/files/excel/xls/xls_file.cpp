// The compound file around an Excel workbook.
#include "files/excel/xls/ole_stream.h"
#include "files/excel/xls_format.h"
#include "files/workbook_files.h"

namespace qalt {
namespace {

constexpr std::string_view kExcel95Stream = "Book";
constexpr std::string_view kExcel97Stream = "Workbook";

}  // namespace

// Open takes the first name that the file has, so a file with both streams is read from the one of
// Excel 97.
bool OpenWorkbookStream(OleStream& stream) {
  return stream.Open({kExcel97Stream, kExcel95Stream}) ||
         ErrorStatus::Set(Error::UnsupportedExcelVersion);
}

bool ReadXlsFile(Workbook& workbook, ImportContext& context) {
  OleStream stream(*context.stream);
  ImportContext inner{.stream = &stream};
  return OpenWorkbookStream(stream) && ReadXlsWorkbook(workbook, inner);
}

void WriteXlsFile(const Workbook& workbook, const ExportContext& context) {
  OleStream stream(context.stream);
  // XlsOutput chooses its dialect by the same test of file_type, so the stream's name and the
  // records in it agree.
  const bool is_95 = workbook.file_type == FileType::Excel95;
  if (!stream.Create(is_95 ? kExcel95Stream : kExcel97Stream)) return;
  WriteXlsWorkbook(workbook, {stream});
  stream.Commit();
}

bool Workbook::OpenExcelFile(std::u16string_view path) {
  return OpenDocumentFile(*this, path,
                          [&](ImportContext& context) { return ReadXlsFile(*this, context); });
}

}  // namespace qalt
