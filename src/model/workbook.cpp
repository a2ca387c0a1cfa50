/*
 * Keeps the workbook's list of sheets in step with whatever refers to it by index. A sheet's index
 * is its place in the list, and formulas, defined names, validation rules and task triggers store
 * such indices, so a deletion renumbers the sheets and then shifts the stored references. Hiding
 * and deleting both end by choosing an active sheet and telling the user interface. Lookups take a
 * book number first: 0 leads to this workbook's own sheets, any other to the list of external
 * books, whose slots are reused once nothing refers to them.
 */
#include "model/workbook.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "model/foundation/text.h"
#include "model/recalc_list.h"
#include "model/user_interface.h"
#include "resources/strings.h"

namespace qalt {
namespace {

// Serves this workbook's sheets and those of an external book alike. Only the sought name is cut
// here, so a stored name longer than kMaxSheetNameLength would never match.
template <typename Sheets>
std::optional<int> FindByName(const Sheets& sheets, std::u16string_view name) {
  name = name.substr(0, kMaxSheetNameLength);
  return sheets.FindIf([&](const auto& sheet) { return EqualsNoCase(sheet->name, name); });
}

bool IsVisible(const std::unique_ptr<Sheet>& sheet) {
  return sheet->visibility == Visibility::Visible;
}

}  // namespace

// An empty name counts as blank too, since all_of holds for no characters.
bool IsBlankSheetName(std::u16string_view name) {
  constexpr char16_t kLastControl = 0x9F;
  return std::ranges::all_of(name, [](char16_t c) {
    return c <= u' ' || (c >= 0x7F && c <= kLastControl) || platform::IsSpace(c);
  });
}

Workbook::Workbook() { current_ = this; }

Workbook::~Workbook() { current_ = nullptr; }

void Workbook::InitNew(int sheet_count) {
  if (sheet_count == 0) return;
  for (int added = 0; added < sheet_count; ++added) AddSheet();
  AddBuiltinNumberFormats();
  AddDefaultFonts();
  cell_formats.Add(CellFormat::WorkbookDefault());
}

// The mark is set even when the flag keeps its value, whereas the user interface hears only of a
// real change: two calls with true in a row notify it once at most.
void Workbook::SetModified(bool modified) {
  changed_mark = true;
  if (std::exchange(modified_, modified) != modified) Ui().OnModifiedChanged(modified);
}

int Workbook::VisibleSheetCount() const {
  return static_cast<int>(std::ranges::count_if(sheets, IsVisible));
}

Sheet* Workbook::AddSheet(std::u16string_view name, std::span<const std::u16string> to_come) {
  if (sheet_count() == kMaxSheetCount) {
    ErrorStatus::Set(Error::OutOfMemory);
    return nullptr;
  }
  auto sheet = TryMakeUnique<Sheet>();
  if (!sheet) return nullptr;
  // Taken before the sheet joins the list, when the count equals the place it is about to get.
  sheet->index = sheet_count();
  // A file may hold names that clash, or that show nothing; no two sheets may have one, nor any
  // sheet the second kind.
  name = name.substr(0, kMaxSheetNameLength);
  sheet->name = IsBlankSheetName(name) || FindSheet(name) ? MakeDefaultSheetName(to_come)
                                                          : std::u16string(name);
  if (!sheets.Add(std::move(sheet))) return nullptr;
  if (!active_sheet_) active_sheet_ = sheets.back().get();
  return sheets.back().get();
}

// The counter moves on with each try, taken or not. With the counter at 1, a sheet named "Sheet1"
// and "sheet2" still to come, the result is "Sheet3" and the counter stands at 4.
std::u16string Workbook::MakeDefaultSheetName(std::span<const std::u16string> to_come) {
  const auto is_taken = [&](std::u16string_view name) {
    return FindSheet(name) || std::ranges::any_of(to_come, [&](std::u16string_view other) {
             return EqualsNoCase(other.substr(0, kMaxSheetNameLength), name);
           });
  };
  std::u16string name;
  do {
    name = FormatText(u"%s%d",
                      {LoadString(StringId::SheetNamePrefix), IntToText(next_sheet_number_++)});
  } while (is_taken(name));
  return name;
}

std::optional<int> Workbook::FindSheet(std::u16string_view name) const {
  return FindByName(sheets, name);
}

bool Workbook::RenameSheet(int index, std::u16string_view name) {
  name = name.substr(0, kMaxSheetNameLength);
  // No match falls back to the index itself and passes, as does a match with the sheet's own name,
  // so a rename may change only the case.
  if (!SheetAt(index) || IsBlankSheetName(name) || FindSheet(name).value_or(index) != index)
    return false;
  sheets[index]->name = name;
  return true;
}

// A VeryHidden sheet can be neither shown nor hidden here.
void Workbook::SetSheetHidden(int index, bool hide) {
  Sheet* sheet = SheetAt(index);
  if (!sheet || sheet->visibility == Visibility::VeryHidden) return;
  if (hide && VisibleSheetCount() < 2) return;
  sheet->visibility = hide ? Visibility::Hidden : Visibility::Visible;
  ActivateFirstVisibleSheet();
}

void Workbook::DeleteSheet(int index) {
  if (!SheetAt(index) || VisibleSheetCount() < 2) return;
  last_copy_was_cut = false;  // Its source is remembered by the sheet's index.
  // If this was the active sheet, active_sheet_ dangles from here until ActivateFirstVisibleSheet
  // sets it, so nothing in between may use it.
  sheets.RemoveAt(index);
  RenumberSheetsAfterDelete(index);
  ActivateFirstVisibleSheet();
}

void Workbook::ActivateFirstVisibleSheet() {
  // Falls back to the first sheet when none is visible, so the list must not be empty.
  SetActiveSheet(*sheets[sheets.FindIf(IsVisible).value_or(0)]);
  Ui().OnSheetsChanged();
}

// Deleting sheet 1 of 0 to 3 turns sheets 2 and 3 into 1 and 2, and a formula whose origin was
// sheet 3 now has 2.
void Workbook::RenumberSheetsAfterDelete(int deleted) {
  for (int index = deleted; index < sheet_count(); ++index) sheets[index]->index = index;

  for (FormulaCell* formula = CurrentRecalcList().First(); formula; formula = formula->next) {
    if (formula->origin.sheet > deleted) --formula->origin.sheet;
  }
  CurrentRecalcList().MarkDirty();

  for (int index = 0; index < CodePool().slot_count(); ++index) {
    if (CodePool().IsUsed(index)) FixSheetRefsAfterDelete(PooledCode(index), deleted);
  }
  for (const DefinedName& name : names) FixSheetRefsAfterDelete(name.code, deleted);

  std::unordered_set<const ValidationRule*> fixed;
  for (const auto& sheet : sheets) {
    for (const ValidationArea& item : sheet->validations) {
      // Areas can share a rule, which must be shifted only once. With sheet 1 deleted, a reference
      // to sheet 3 becomes 2; a second pass would wrongly make it 1.
      if (!fixed.insert(item.rule.get()).second) continue;
      FixSheetRefsAfterDelete(item.rule->formula1, deleted);
      FixSheetRefsAfterDelete(item.rule->formula2, deleted);
    }
  }

  // A global task's trigger serves other workbooks too, so it stays.
  for (TaskRecord& task : tasks) {
    // Triggers on another book or on no particular sheet do not depend on this workbook's
    // numbering. One that cannot be adjusted is reset to cover no cell, so HasTrigger turns false
    // while the task itself stays.
    if (task.global || task.trigger.book != 0 || !task.trigger.NamesSheet()) continue;
    if (!AdjustSheetsForDelete(task.trigger, deleted)) task.trigger = TaskRecord().trigger;
  }
}

ExternalBook* Workbook::FindOrAddBook(std::u16string_view directory, std::u16string_view file_name,
                                      bool search) {
  if (ExternalBook* book = external_books.FindOrAdd(directory, file_name, search)) return book;
  // Only a full list justifies evicting a book; when memory ran out, the existing ones are left
  // alone.
  if (ErrorStatus::IsOutOfMemory()) return nullptr;
  const std::vector<bool> used = FindBooksInUse();
  const auto unused = std::ranges::find(used, false);
  if (unused == used.end()) return nullptr;
  return external_books.Replace(static_cast<int>(unused - used.begin()), directory, file_name);
}

// A held book may be on its way into a cell. The undo history keeps formulas in the code pool.
std::vector<bool> Workbook::FindBooksInUse() const {
  std::vector<bool> used(external_books.size());
  // Index 0 means this workbook, so its slot must never be offered for replacement.
  used[0] = true;
  for (const auto& book : external_books) used[book->index] = used[book->index] || book->held;
  const auto mark = [&](int book) {
    // A number beyond the list has no slot to protect and is skipped.
    if (book < std::ssize(used)) used[book] = true;
  };
  const auto mark_code = [&](CodeBlock code) {
    for (const Token token : code) {
      if (NamesOtherBook(token)) mark(token.operand<SheetRefOperand>().book);
    }
  };
  for (int index = 0; index < CodePool().slot_count(); ++index) {
    if (CodePool().IsUsed(index)) mark_code(PooledCode(index));
  }
  for (const DefinedName& name : names) mark_code(name.code);
  for (const auto& sheet : sheets) {
    for (const ValidationArea& item : sheet->validations) {
      mark_code(item.rule->formula1);
      mark_code(item.rule->formula2);
    }
  }
  for (const TaskRecord& task : tasks) mark(task.trigger.book);
  for (const TaskVariable& variable : task_variables) {
    if (variable.value->IsReference()) mark(variable.value->book);
  }
  return used;
}

const CellSource* Workbook::GetBookSheet(int book, int sheet) const {
  if (book == 0) return SheetAt(sheet);
  if (!external_books.HasIndex(book)) return nullptr;
  const auto& book_sheets = external_books[book]->sheets;
  return book_sheets.HasIndex(sheet) ? book_sheets[sheet].get() : nullptr;
}

std::optional<int> Workbook::FindOrAddBookSheet(std::u16string_view name, int book) {
  std::optional<int> index;
  if (book == 0) {
    index = FindSheet(name);
  } else if (external_books.HasIndex(book)) {
    ExternalBook& other = *external_books[book];
    index = FindByName(other.sheets, KeptBookSheetName(name));
    // The new sheet's index will be the present size, so a size equal to kLastOperandIndex still
    // leaves room for one more.
    if (!index && other.sheets.size() <= kLastOperandIndex) index = other.AddSheet(name);
  }
  // An empty optional compares less than any number, so a missing sheet passes through as nothing,
  // and an index too large for a reference becomes nothing.
  return index > kLastOperandIndex ? std::nullopt : index;
}

CellValue Workbook::GetBookCellValue(int book, int sheet, CellPosition at) const {
  const CellSource* source = GetBookSheet(book, sheet);
  return source ? source->GetCellValue(at) : CellValue::Error(ErrorValue::Ref);
}

// Checking both ends is enough, because sheet indices run without gaps.
bool Workbook::IsAreaSheetValid(const ReferenceArea& reference) const {
  return GetBookSheet(reference.book, reference.first_sheet) &&
         GetBookSheet(reference.book, reference.last_sheet);
}

TaskIcon Workbook::GetCellTaskIcon(int sheet, CellPosition at) const {
  // CellHasTask comes first, so the value is read as a string only where the cell carries a task.
  if (!SheetAt(sheet) || !CellHasTask(*sheets[sheet], at)) return TaskIcon::None;
  return GetTaskIconNumber(sheets[sheet]->GetCellValue(at).GetString());
}

}  // namespace qalt
