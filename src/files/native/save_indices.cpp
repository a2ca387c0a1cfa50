/*
 * Finds out what a save needs and numbers it, in two passes. The first walks the sheets' cells and
 * rules, follows their code to texts, names and books, and marks what it meets; the second turns
 * the marks into consecutive numbers. The marks of texts, code, names and books are kept in the
 * pools and the workbook themselves, which the destructor puts back in order. A table has to be
 * fully marked before it is numbered, since a late mark would put 0 over a number already given.
 */
#include "files/native/save_indices.h"

#include <algorithm>

namespace qalt::native {
namespace {

// The save index of what is to be written but has no number yet.
constexpr int kMarked = 0;

// Numbers the marked entries of a table from `first` on, and lists them.
template <typename SaveIndexOf>
std::vector<int> NumberMarked(int first, int size, SaveIndexOf save_index_of) {
  // With `first` 1 and four entries of which 1 and 3 are marked, these get the numbers 1 and 2 and
  // the result is {1, 3}. Entry 0 is not looked at.
  std::vector<int> written;
  for (int index = first; index < size; ++index) {
    int& save_index = save_index_of(index);
    if (save_index == kUnsaved) continue;
    save_index = first + static_cast<int>(written.size());
    written.push_back(index);
  }
  return written;
}

std::vector<int> NumberMarked(BlobPool& pool) {
  std::vector<int> written;
  // A save may have to make do with the memory that a full workbook has left.
  written.reserve(pool.used_count());
  for (int index = 0; index < pool.slot_count(); ++index) {
    if (!pool.IsUsed(index) || pool.SaveIndex(index) == kUnsaved) continue;
    pool.SetSaveIndex(index, static_cast<int>(written.size()));
    written.push_back(index);
  }
  return written;
}

void MarkString(int index) {
  if (index != kNoBlob) StringPool().SetSaveIndex(index, kMarked);
}

}  // namespace

// A negative index falls back to record 0 as well, since Has compares it as unsigned. An empty
// table has no record 0, so nothing is marked there.
void Numbering::Mark(int index) {
  if (!save_indices_.empty()) save_indices_[Has(index) ? index : 0] = kMarked;
}

void Numbering::MarkFirst(int count) {
  for (int index = 0; index < count; ++index) Mark(index);
}

void Numbering::Finish() {
  written_ = NumberMarked(0, static_cast<int>(save_indices_.size()),
                          [&](int index) -> int& { return save_indices_[index]; });
}

SaveIndices::SaveIndices(Workbook& workbook, std::span<const SheetExtract> sheets,
                         bool whole_workbook)
    : cell_formats(workbook.cell_formats.size()),
      fonts(workbook.fonts.size()),
      number_formats(workbook.number_formats.size()),
      workbook_(workbook),
      whole_workbook_(whole_workbook) {
  StringPool().UnlinkFreeList();
  CodePool().UnlinkFreeList();

  for (const SheetExtract& extract : sheets) MarkSheet(extract);
  // A book that nothing refers to any more stays out of the file.
  if (whole_workbook) {
    for (int index = 0; index < workbook.names.size(); ++index) MarkNameForSave(index);
    for (const TaskRecord& task : workbook.tasks) {
      if (!task.global) MarkBook(task.trigger.book);
    }
  }
  // A list in place of recursion, since a chain of names may be as long as the table.
  while (!unvisited_names_.empty()) {
    const int index = unvisited_names_.back();
    // Popped before the visit, which may push more names. If names 2 and 5 use each other,
    // visiting 2 queues 5, and visiting 5 finds 2 marked, so the loop ends.
    unvisited_names_.pop_back();
    MarkOperands(workbook.names[index].code);
  }
  NumberFormats();
  NumberTheRest();
}

SaveIndices::~SaveIndices() {
  StringPool().RebuildFreeList();
  CodePool().RebuildFreeList();
  // MarkNameForSave skips a name whose index is not kUnsaved, so a number left over here would
  // keep the next save from following that name's code.
  for (DefinedName& name : workbook_.names) name.save_index = kUnsaved;
  workbook_.external_books.ResetSaveIndices();
}

std::vector<uint8_t> SaveIndices::SavedTokens(CodeBlock block) const {
  if (!block) return {};
  const CodeLimits limits{StringPool().slot_count(), workbook_.names.size(),
                          workbook_.external_books.size()};
  // The operands are still the workbook's own indices here, so the limits are the sizes of the
  // full tables, not of what is written.
  if (!VerifyFormulaCode(block.code(), limits)) {
    ErrorStatus::Set(Error::FileWrite);
    return {};
  }
  std::vector<uint8_t> copy(block.bytes().begin(), block.bytes().end());
  // Names keep their places in a whole workbook, and books are numbered by use in both.
  CodeBlock(copy.data()).PrepareForSave(true);
  // The header has to stay in front until PrepareForSave is done, because the CodeBlock starts
  // there. The file gets the tokens alone.
  copy.erase(copy.begin(), copy.begin() + CodeBlock::kHeaderSize);
  return copy;
}

void SaveIndices::MarkSheet(const SheetExtract& extract) {
  for (const ColumnRun& run : extract.ColumnRuns()) cell_formats.Mark(run.info.format);
  for (const auto& [row, first_column, end_column] : extract.rows()) {
    cell_formats.Mark(extract.sheet().RowStyle(row));
    for (int column = first_column; column < end_column; ++column) {
      const Cell cell = extract.CellAt({row, column});
      cell_formats.Mark(cell.format);
      MarkValue(cell.value);
    }
  }
  for (const RuleGroup& listed : extract.rules()) {
    MarkOperands(listed.rule->formula1);
    MarkOperands(listed.rule->formula2);
  }
}

void SaveIndices::MarkValue(const CellValue& value) {
  if (value.Result().IsText()) MarkString(value.Result().string_index());
  const int index = value.IsFormula() ? value.formula()->code : kNoBlob;
  // Cells may share a pooled block, whose operands need just one visit.
  if (index == kNoBlob || CodePool().SaveIndex(index) != kUnsaved) return;
  CodePool().SetSaveIndex(index, kMarked);
  MarkOperands(PooledCode(index));
}

void SaveIndices::MarkOperands(CodeBlock block) {
  for (const Token token : block) {
    if (token.opcode() == Opcode::String) MarkString(token.operand<int32_t>());
    if (token.opcode() == Opcode::Name) MarkNameForSave(token.operand<uint16_t>());
    if (token.IsSheetReference()) MarkBook(token.operand<SheetRefOperand>().book);
  }
}

void SaveIndices::MarkBook(int book) {
  if (book != 0 && workbook_.external_books.HasIndex(book))
    workbook_.external_books[book]->save_index = kMarked;
}

int SaveIndices::BookSaveIndex(int book) const {
  return book != 0 && workbook_.external_books.HasIndex(book)
             ? workbook_.external_books[book]->save_index
             : book;
}

void SaveIndices::MarkNameForSave(int index) {
  if (!workbook_.names.HasIndex(index) || workbook_.names[index].save_index != kUnsaved) return;
  workbook_.names[index].save_index = kMarked;
  unvisited_names_.push_back(index);
}

void SaveIndices::NumberFormats() {
  // Record 0 is written even if no cell uses it, because Numbering answers 0 for an index outside
  // the table. If formats 0, 4 and 7 are marked, they become 0, 1 and 2. The loop below has to
  // wait for Finish, as written() is empty until then.
  cell_formats.Mark(0);
  cell_formats.Finish();
  fonts.MarkFirst(Workbook::kDefaultFontCount);
  if (whole_workbook_) number_formats.MarkFirst(workbook_.number_formats.size());
  for (const int index : cell_formats.written()) {
    fonts.Mark(workbook_.cell_formats[index].font());
    number_formats.Mark(workbook_.cell_formats[index].number_format());
  }
  fonts.Finish();
  number_formats.Finish();
}

void SaveIndices::NumberTheRest() {
  strings = NumberMarked(StringPool());
  code = NumberMarked(CodePool());
  names = NumberMarked(0, workbook_.names.size(),
                       [&](int index) -> int& { return workbook_.names[index].save_index; });
  // Starts at 1, since book 0 is never marked and keeps its number. The first book written is
  // therefore called 1.
  books = NumberMarked(1, workbook_.external_books.size(), [&](int index) -> int& {
    return workbook_.external_books[index]->save_index;
  });
}

}  // namespace qalt::native
