// The open document.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/book/cell_task_text.h"
#include "model/book/external_books.h"
#include "model/book/names.h"
#include "model/book/task_record.h"
#include "model/book/task_variables.h"
#include "model/formats/format_tables.h"
#include "model/sheet.h"
#include "platform/code_page.h"
#include "platform/file.h"

namespace qalt {

enum class FileType {
  Native = 0,
  CommaText = 1,
  TabText = 2,
  DBase = 3,
  PocketExcel = 4,
  Excel95 = 6,
  Excel97 = 7,
  Xml = 8,
};

// The choices of Paste Special.
struct PasteOptions {
  bool contents = true;
  bool formats = true;
  bool validation = true;
  bool skip_empty_cells = false;
  bool only_results = false;
};

using SheetPtrArray = GrowArray<std::unique_ptr<Sheet>>;

// Empty, or only of blanks and control characters, which no sheet may be named.
bool IsBlankSheetName(std::u16string_view name);

// There is one at a time, and it is the current one. The pools must outlive it.
class Workbook {
 public:
  // A few bytes of a file make a sheet that takes half a megabyte.
  static constexpr int kMaxSheetCount = 4096;
  static constexpr int kDefaultFontCount = 6;

  // Has no sheets and no formats: either InitNew or a reader follows.
  Workbook();
  ~Workbook();
  Workbook(const Workbook&) = delete;
  Workbook& operator=(const Workbook&) = delete;

  // Adds that many sheets and, unless that is none, the built-in formats and fonts.
  void InitNew(int sheet_count);
  void AddBuiltinNumberFormats();
  void AddDefaultFonts();

  bool modified() const { return modified_; }
  void SetModified(bool modified);
  bool IsUntitled() const { return file_name.empty(); }

  // ---- Sheets

  int sheet_count() const { return sheets.size(); }
  int VisibleSheetCount() const;
  // Null for an index that names no sheet.
  Sheet* SheetAt(int index) const { return sheets.HasIndex(index) ? sheets[index].get() : nullptr; }
  // The first sheet added is active until another is.
  Sheet& active_sheet() const { return *active_sheet_; }
  void SetActiveSheet(Sheet& sheet) { active_sheet_ = &sheet; }

  // A blank name, or one that another sheet has, gets a default one, which is none of `to_come`
  // either: a reader passes the names of the file's other sheets. Null, with
  // Error::OutOfMemory, when there is no room.
  Sheet* AddSheet(std::u16string_view name = {}, std::span<const std::u16string> to_come = {});
  // "Sheet" and a number that was never given out and that no sheet has, nor `to_come`.
  std::u16string MakeDefaultSheetName(std::span<const std::u16string> to_come = {});
  // For a workbook that was read: the numbers go on after those that its sheets could have.
  void ContinueSheetNumbers() { next_sheet_number_ = sheet_count() + 1; }
  // Names compare without regard to case, and are cut to kMaxSheetNameLength.
  std::optional<int> FindSheet(std::u16string_view name) const;
  // False when the name is blank or another sheet has it.
  bool RenameSheet(int index, std::u16string_view name);
  // Neither of these takes away the last visible sheet. Both make the first visible one active.
  void SetSheetHidden(int index, bool hide);
  void DeleteSheet(int index);

  // ---- Sheets of any book, 0 being this one

  // Null when there is no such sheet.
  const CellSource* GetBookSheet(int book, int sheet) const;
  // The book of that file, found without regard to case unless told not to, or added. When the
  // list is full, a book that nothing refers to gives up its place. Null when none does, or when
  // memory runs out.
  ExternalBook* FindOrAddBook(std::u16string_view directory, std::u16string_view file_name,
                              bool search = true);
  // Another book gains the sheet when it lacks it. Nothing when the sheet is missing, or when a
  // reference could not hold its index.
  std::optional<int> FindOrAddBookSheet(std::u16string_view name, int book);
  // Borrowed; !!Ref when there is no such sheet.
  CellValue GetBookCellValue(int book, int sheet, CellPosition at) const;
  // Whether the first and the last sheet of the reference exist.
  bool IsAreaSheetValid(const ReferenceArea& reference) const;

  TaskIcon GetCellTaskIcon(int sheet, CellPosition at) const;

  // ---- Formats

  const FontRecord& FontOfStyle(int style) const { return fonts[cell_formats[style].font()]; }
  // A style above 0 that equals style 0, added when first needed. See Sheet::OwnStyleToShow.
  int TwinOfDefaultStyle();
  bool IsUserNumberFormat(int index) const { return index > last_builtin_number_format; }
  // Cells that had the format become General. False for a built-in format.
  bool DeleteNumberFormat(int index);

  // ---- Files, defined in files/. Each is false on failure, with the error pending unless the user
  // gave up. None changes the file name or the modified flag.

  // Writes the file in the workbook's file type. After a failure the old file and the lock are as
  // they were. The separator is for text; 0 asks for the type's own.
  bool SaveToFile(std::u16string_view path, char16_t separator = 0);
  // These fill a workbook without sheets and lock the file. After a failure, discard the workbook.
  bool OpenNativeFile(std::u16string_view path);
  bool OpenPocketExcelFile(std::u16string_view path);
  bool OpenExcelFile(std::u16string_view path);
  // These fill the active sheet, the first from its active cell on.
  bool ImportTextFile(std::u16string_view path, char16_t separator);
  bool ImportDbfFile(std::u16string_view path);

  // Keeps other programs from the file. One that cannot be locked stays unlocked, without an error.
  void LockDocumentFile(std::u16string_view path);
  void UnlockDocumentFile();
  // True, raising Error::ShareViolation, when that is why the file did not open.
  static bool ReportSharingViolation(const platform::File& file);

  // ---- Data

  SheetPtrArray sheets;
  ExternalBookList external_books;
  NameTable names;
  TaskList tasks;
  TaskVariableArray task_variables;  // Of the innermost running task.
  std::optional<int> selected_task;  // In the Workbook Task dialog.

  FontTable fonts;
  CellFormatTable cell_formats;
  NumberFormatTable number_formats;
  int last_builtin_number_format = builtin_format::Text;
  Palette palette;

  std::u16string file_name;  // The full path.
  FileType file_type = FileType::Native;
  platform::File file_lock;  // Keeps other programs from changing the file.
  platform::CodePage code_page = platform::AnsiCodePage();  // Of 8-bit text in foreign files.

  bool is_protected = false;
  std::u16string password;
  uint32_t password_check = 0;

  bool show_sheet_tabs = true;
  bool last_copy_was_cut = false;
  PasteOptions paste_options;
  bool changed_mark = false;  // Set by every SetModified, so that a task run can tell.
  // Something came from a file or another program, so its tasks ask before they reach outside.
  bool has_outside_content = false;
  std::optional<bool> tasks_may_reach_outside;  // The user's answer.

 private:
  friend Workbook& CurrentWorkbook();
  static inline Workbook* current_ = nullptr;

  void ActivateFirstVisibleSheet();
  void RenumberSheetsAfterDelete(int deleted);
  // By index in the list of other books: whether anything refers to the book.
  std::vector<bool> FindBooksInUse() const;

  Sheet* active_sheet_ = nullptr;
  int next_sheet_number_ = 1;
  int default_style_twin_ = 0;
  bool modified_ = false;
};

// The built-in date or time format `index` as every locale has it, whatever its order of the day
// and the month and its separators. A file from another locale holds one of them there.
std::vector<NumberFormat> BuiltinDateTimeFormatsOfEveryLocale(int index);

inline Workbook& CurrentWorkbook() { return *Workbook::current_; }
inline Sheet& ActiveSheet() { return CurrentWorkbook().active_sheet(); }
inline CellOrigin ActiveCellOrigin() {
  return ActiveSheet().OriginOf(ActiveSheet().selection.active_cell);
}

}  // namespace qalt
