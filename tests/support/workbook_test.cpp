/*
 * Gives tests a real workbook without a window, with cells named in text such as "Sheet2!B2".
 * Locate, At and Area turn these names into positions, on which the methods that store, read and
 * evaluate cells rely. The current workbook, the errors, the sort settings and the locale are
 * shared state, so constructing a TestDocument resets them first. Closing a workbook checks that
 * its texts, code and formulas are gone before the pools are reset.
 */
#include "support/workbook_test.h"

#include "engine/compile/compiler.h"
#include "engine/interpreter.h"
#include "model/foundation/locale_settings.h"
#include "model/foundation/text.h"
#include "model/operations/sort_settings.h"
#include "model/recalc_list.h"

namespace qalt {
namespace {

// The sheet and the position that "B2" or "Sheet2!B2" names.
std::pair<Sheet&, CellPosition> Locate(std::string_view cell) {
  const size_t mark = cell.rfind('!');
  if (mark == std::string_view::npos) return {ActiveSheet(), At(cell)};
  const int index = CurrentWorkbook().FindSheet(Wide(cell.substr(0, mark))).value();
  return {TestDocument::sheet(index), At(cell.substr(mark + 1))};
}

}  // namespace

CellPosition At(std::string_view cell) {
  // Letters count in base 26 with A as 1, and digits in base 10: "AB12" gives column 1 * 26 + 2 =
  // 28 and row 12, returned as {11, 27}. Letters must be capitals.
  CellPosition counted_from_one;
  for (const char c : cell) {
    if (c >= 'A') {
      counted_from_one.column = counted_from_one.column * 26 + (c - 'A' + 1);
    } else {
      counted_from_one.row = counted_from_one.row * 10 + (c - '0');
    }
  }
  return {counted_from_one.row - 1, counted_from_one.column - 1};
}

CellRange Area(std::string_view range) {
  const size_t colon = range.find(':');
  // For a single cell `colon` is npos, and npos + 1 wraps to 0, so both calls see the whole text
  // and the range is that one cell.
  return CellRange::Between(At(range.substr(0, colon)), At(range.substr(colon + 1)));
}

std::u16string Wide(std::string_view text) { return platform::FromUtf8(text); }
std::string Narrow(std::u16string_view text) { return platform::ToUtf8(text); }

void PrintTo(const CellPosition& at, std::ostream* out) { *out << Narrow(CellToText(at)); }
void PrintTo(const CellRange& range, std::ostream* out) { *out << Narrow(range.ToText()); }

platform::Size FakeMeasurer::TextExtent(std::u16string_view text) {
  return {static_cast<int>(text.size()) * kCharacter.width, kCharacter.height};
}

int FakeMeasurer::CharactersThatFit(std::u16string_view text, int width) {
  // A width of 20 fits 20 / 7 = 2 characters. The clamp turns a negative width into 0 and stops at
  // the length of the text.
  return std::clamp(width / kCharacter.width, 0, static_cast<int>(text.size()));
}

platform::Answer FakeUserInterface::ShowMessage(const platform::Message& message) {
  messages.push_back(message);
  if (answers.empty()) return platform::Answer::Ok;
  const platform::Answer answer = answers.front();
  answers.pop_front();
  return answer;
}

std::optional<std::u16string> FakeUserInterface::AskWorkbookPassword(uint32_t check_value) {
  return HashWideString(password) == check_value ? std::optional(password) : std::nullopt;
}

void FakeUserInterface::ActivateSheet(int index) {
  if (Sheet* sheet = CurrentWorkbook().SheetAt(index)) CurrentWorkbook().SetActiveSheet(*sheet);
}

void FakeUserInterface::SelectRange(const CellRange& range) {
  ActiveSheet().selection = {range, range.first(), range.last()};
}

TestDocument::TestDocument() {
  ErrorStatus::Clear();
  CurrentSortSettings().Reset();
  UseLocale("en_US");
  NewWorkbook();
}

TestDocument::~TestDocument() {
  CloseWorkbook();
  ErrorStatus::Clear();
}

void TestDocument::CloseWorkbook() {
  // The history and the workbook must go before the counts are taken, as texts and code that they
  // still hold would be reported as leaks. The expectations don't return early, so the pools are
  // reset even after a leak.
  history.Clear();
  workbook_.reset();
  EXPECT_EQ(StringPool().used_count(), 0) << "texts have leaked";
  EXPECT_EQ(CodePool().used_count(), 0) << "code has leaked";
  EXPECT_EQ(CurrentRecalcList().First(), nullptr) << "formulas have leaked";
  pools.Reset();
}

void TestDocument::NewWorkbook(int sheet_count) {
  CloseWorkbook();
  workbook_.emplace().InitNew(sheet_count);
}

void TestDocument::UseLocale(std::string_view name) {
  platform::SetLocale(name);
  CurrentLocale().Load();
}

void TestDocument::Put(std::string_view cell, std::string_view text) {
  const auto [target, at] = Locate(cell);
  std::optional<ParsedInput> input = CellValue::ParseInput(Wide(text), target.OriginOf(at));
  // A failure here leaves only this method, so the test itself goes on.
  ASSERT_TRUE(input) << text << ": " << Narrow(ErrorStatus::LoadMessage(ErrorStatus::Clear()));
  target.SetCell(at, std::move(input->value), target.EffectiveStyleIndex(at));
}

void TestDocument::PutFormulaTooLongForText(std::string_view cell) {
  CodeBuffer code;
  // In postfix order: a 1, then 19,999 times a 1 and an Add. As text the sum has 20,000 digits and
  // 19,999 plus signs.
  code.EmitNumber(1);
  for (int term = 1; term < 20000; ++term) {
    code.EmitNumber(1);
    code.EmitToken(Opcode::Add);
  }
  const auto [target, at] = Locate(cell);
  target.SetCell(at, FormulaCell::Create(code.Detach().MoveToPool(), {}), 0);
}

void TestDocument::PutRows(std::string_view first,
                           const std::vector<std::vector<std::string>>& rows) {
  const auto [target, start] = Locate(first);
  CellPosition at = start;
  for (const std::vector<std::string>& row : rows) {
    for (const std::string& text : row) {
      // An empty text leaves its cell as it was but still takes up a column. The sheet's name goes
      // along, so that Put finds the same sheet again.
      if (!text.empty()) Put(Narrow(target.name + u'!' + CellToText(at)), text);
      ++at.column;
    }
    at = {at.row + 1, start.column};
  }
}

void TestDocument::Recalculate() { CurrentRecalcList().RecalculateAll(); }

CellValue TestDocument::Value(std::string_view cell) {
  const auto [source, at] = Locate(cell);
  return source.GetCellValue(at);
}

std::string TestDocument::Shown(std::string_view cell) {
  const auto [source, at] = Locate(cell);
  return Narrow(source.GetCellText(at));
}

std::string TestDocument::Source(std::string_view cell) {
  const auto [source, at] = Locate(cell);
  return Narrow(source.GetCell(at).value.ToText());
}

OwnedValue TestDocument::Evaluate(std::string_view formula, std::string_view cell) {
  const auto [context, at] = Locate(cell);
  // Relative references count from the given cell, but the formula is never stored there, so the
  // sheet keeps its contents.
  const std::optional<OwnedValue> compiled = CompileFormula(Wide(formula), context.OriginOf(at));
  if (!compiled) {
    ADD_FAILURE() << formula << ": " << Narrow(ErrorStatus::LoadMessage(ErrorStatus::Clear()));
    return {};
  }
  const ErrorAttempt errors_inside_the_formula;
  CurrentInterpreter().EvaluateCells((*compiled)->formula());
  return (*compiled)->Result();
}

std::string TestDocument::EvaluateText(std::string_view formula, std::string_view cell) {
  return Narrow(Evaluate(formula, cell)->ToText());
}

}  // namespace qalt
