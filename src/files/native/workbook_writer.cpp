/*
 * Writes a whole workbook, or the selection of its active sheet, as one run of records. The sheets
 * are extracted first, and SaveIndices then collects from them what has to be saved and under
 * which index. Books, strings, names, code and formats are written ahead of the sheets, whose
 * records refer to them by those indices. Passwords, tasks, sheet names, appearance and the active
 * sheet go only into a whole workbook. Losses noted on the way are reported at the end, unless an
 * error is pending.
 */
#include "files/native/native_format.h"
#include "files/native/record_bodies.h"
#include "files/native/sheet_writer.h"
#include "files/save_losses.h"
#include "model/foundation/paths.h"
#include "model/foundation/text.h"

namespace qalt {
namespace native {
namespace {

std::vector<SheetExtract> ExtractSheets(const Workbook& workbook, const ExportContext& context) {
  // A selection gives one extract, of the active sheet. Otherwise there is one for each sheet, in
  // the workbook's order.
  if (context.selection) return {SheetExtract(workbook.active_sheet(), context.selection)};
  std::vector<SheetExtract> extracts;
  extracts.reserve(workbook.sheet_count());
  for (const auto& sheet : workbook.sheets) extracts.emplace_back(*sheet, std::nullopt);
  return extracts;
}

// A directory that already ends in a slash is joined as it stands: "docs/" and "a.x" give
// "docs/a.x". Others go through BuildPath.
std::u16string PathOf(const ExternalBook& book) {
  if (book.directory.ends_with(u'/')) return book.directory + book.file_name;
  return BuildPath(book.directory, book.file_name);
}

class WorkbookWriter {
 public:
  WorkbookWriter(Workbook& workbook, const ExportContext& context)
      : workbook_(workbook),
        context_(context),
        is_whole_(!context.selection),
        sheets_(ExtractSheets(workbook, context)),
        indices_(workbook, sheets_, is_whole_),
        out_(context.stream) {}

  void Write() {
    out_.WriteHeader();
    if (is_whole_ && !workbook_.password.empty()) {
      out_.Write(RecordType::Password, out_.Body().U32(HashWideString(workbook_.password)));
      context_.stream.SetScrambleKey(workbook_.password);
    }
    out_.Write(RecordType::CodePage, out_.Body().U32(workbook_.code_page));
    if (const auto& range = context_.selection) {
      // Cells in the block are counted from its first cell, so this record is what tells its size
      // and where on the sheet it was taken from.
      out_.Write(RecordType::BlockSize, out_.Body()
                                            .U32(context_.cut)
                                            .U16(range->width())
                                            .U16(range->height())
                                            .U16(range->first_row)
                                            .U16(range->first_column));
    }
    WriteBooks();
    WriteStrings();
    WriteNames();
    WriteCode();
    if (is_whole_) WriteTasksAndSheetNames();
    WriteFormats();
    if (is_whole_) WriteAppearance();
    // The sheets come last of the contents, since they name strings, code and formats by their
    // place in the lists above.
    for (const SheetExtract& sheet : sheets_) WriteNativeSheet(sheet, indices_, out_);
    if (is_whole_) {
      out_.Write(RecordType::ActiveSheet,
                 out_.Body().Put(CellValue::Integer(workbook_.active_sheet().index)));
    }
    out_.Write(RecordType::End);
  }

 private:
  void WriteCount(RecordType type, const std::vector<int>& written) {
    out_.Write(type, out_.Body().U32(written.size()));
  }

  void WriteBooks() {
    if (is_whole_) {
      // A whole file starts its books with an entry that has no sheets and an empty text, and
      // gives no count. A selection gives the count instead.
      out_.Write(RecordType::Book, PutTextField(out_.Body().U32(0), {}));
    } else {
      WriteCount(RecordType::BookCount, indices_.books);
    }
    for (const int index : indices_.books) {
      const ExternalBook& book = *workbook_.external_books[index];
      // The number of sheets goes ahead of the path, and that many names follow in the same
      // record.
      ByteWriter& body = PutTextField(out_.Body().U32(book.sheets.size()), PathOf(book));
      for (const auto& sheet : book.sheets) PutTextField(body, sheet->name);
      out_.Write(RecordType::Book, body);
    }
  }

  void WriteStrings() {
    WriteCount(RecordType::StringCount, indices_.strings);
    for (const int index : indices_.strings) {
      // Only a formula's result or a task's doing can be so long, and a recalculation makes the
      // result whole again.
      std::u16string_view text = StringPool().Text(index);
      if (text.size() > kMaxRecordTextLength) {
        text = text.substr(0, kMaxRecordTextLength);
        SaveLosses::Note(SaveLosses::Kind::TextsCut);
      }
      out_.Write(RecordType::String, PutCountedTextField(out_.Body(), text));
    }
  }

  ByteWriter& PutCode(ByteWriter& body, CodeBlock code) const {
    // An empty block adds nothing, not even a length of zero, so the record of a name without code
    // ends after the name.
    return code ? body.U32(code.length()).Append(indices_.SavedTokens(code)) : body;
  }

  void WriteNames() {
    WriteCount(RecordType::NameCount, indices_.names);
    for (const int index : indices_.names) {
      const DefinedName& name = workbook_.names[index];
      out_.Write(RecordType::Name, PutCode(PutCountedTextField(out_.Body(), name.name), name.code));
    }
  }

  void WriteCode() {
    WriteCount(RecordType::CodeCount, indices_.code);
    for (const int index : indices_.code)
      out_.Write(RecordType::Code, PutCode(out_.Body(), PooledCode(index)));
  }

  void WriteTasksAndSheetNames() {
    out_.Write(RecordType::WorkbookProtection, out_.Body().U16(workbook_.is_protected));
    for (const TaskRecord& task : workbook_.tasks) {
      // Global tasks are not saved with the workbook. The others are changed in a copy, so that
      // the trigger's book index becomes that of the file while the open workbook keeps its own.
      if (task.global) continue;
      TaskRecord saved = task;
      saved.trigger.book = indices_.BookSaveIndex(task.trigger.book);
      out_.Write(RecordType::Task, PutTask(out_.Body(), saved));
    }
    // The sheet records hold no name of their own. These names are in the same order as the
    // extracts in sheets_, and that order is what pairs them.
    for (const auto& sheet : workbook_.sheets) {
      out_.Write(RecordType::SheetName, PutCountedTextField(out_.Body(), sheet->name));
    }
  }

  void WriteFormats() {
    const std::vector<int>& cell_formats = indices_.cell_formats.written();
    const std::vector<int>& fonts = indices_.fonts.written();
    const std::vector<int>& number_formats = indices_.number_formats.written();
    ByteWriter& counts = out_.Body().U16(cell_formats.size()).U16(fonts.size());
    out_.Write(RecordType::FormatCounts,
               counts.U16(number_formats.size()).U16(number_formats.size()));

    // Fonts and number formats are written before the cell formats that point to them. Each list
    // goes out in the order that its index map gives.
    for (const int index : fonts)
      out_.Write(RecordType::Font, PutFont(out_.Body(), workbook_.fonts[index]));
    for (const int index : number_formats) {
      const NumberFormat& format = workbook_.number_formats[index];
      const bool is_date = format.kind == NumberFormat::Kind::DateTime;
      out_.Write(is_date ? RecordType::DateTimeFormat : RecordType::NumberFormat,
                 PutNumberFormat(out_.Body(), format));
    }
    for (const int index : cell_formats) {
      // The copy gets the file's font and number format indices before either record is written,
      // so the legacy form made from it carries the same ones. Only a whole file has the legacy
      // records.
      CellFormat format = workbook_.cell_formats[index];
      format.SetFont(indices_.fonts[format.font()]);
      format.SetNumberFormat(indices_.number_formats[format.number_format()]);
      out_.Write(RecordType::CellFormat, out_.Body().Put(format.bytes).U16(0));
      if (is_whole_)
        out_.Write(RecordType::LegacyCellFormat, out_.Body().Put(format.ToLegacyXf().bytes));
    }
  }

  void WriteAppearance() {
    if (workbook_.palette.changed)
      out_.Write(RecordType::Palette, PutPalette(out_.Body(), workbook_.palette));
    out_.Write(RecordType::SheetTabs, out_.Body().U32(workbook_.show_sheet_tabs));
  }

  const Workbook& workbook_;
  const ExportContext& context_;
  bool is_whole_;
  // Members are initialized in the order of declaration. SaveIndices is built from is_whole_ and
  // sheets_, so both must stay above it.
  std::vector<SheetExtract> sheets_;
  SaveIndices indices_;
  RecordWriter out_;
};

}  // namespace
}  // namespace native

void WriteNativeWorkbook(Workbook& workbook, const ExportContext& context) {
  // The object has to exist before the writer starts, because losses are only noted while it
  // lives; WriteStrings notes the texts that it cuts. After a failed save the error stands alone,
  // without a message about losses.
  SaveLosses losses;
  native::WorkbookWriter(workbook, context).Write();
  if (!ErrorStatus::IsPending()) losses.Report();
}

}  // namespace qalt
