/*
 * Builds random texts by recursion over a small grammar: numbers, words and references at the
 * bottom, expressions and calls above them, and formulas, cell entries and tasks on top. Choices
 * draw from one shared Dice, so the order of the draws decides the text. Calls fit their arguments
 * to the hints in the function table. A depth that shrinks with nesting ends the recursion, and a
 * flag that Task sets changes the separators and areas of what is built below it.
 */
#include "random_keys/random_texts.h"

#include <algorithm>

#include "engine/function_table.h"
#include "model/foundation/locale_settings.h"
#include "model/foundation/scoped_value.h"
#include "platform/characters.h"
#include "resources/strings.h"
#include "support/workbook_test.h"

namespace qalt {
namespace {

// The corner where everything meets.
constexpr int kRows = 12;
constexpr int kColumns = 7;
constexpr int kDepth = 2;
// Without this cap, a function with a large maximum could get that many arguments, each an
// expression of its own.
constexpr int kMostOptionalArguments = 4;

// Unlike the operands of "+", the items of a list are evaluated in order.
std::string Join(std::initializer_list<std::string> parts) {
  std::string text;
  for (const std::string& part : parts) text += part;
  return text;
}

// Does not double quotes inside the text, so the text must hold none; the lists of Word, Name and
// FileName keep to this.
std::string Quoted(const std::string& text) { return '"' + text + '"'; }

// Of a list such as "title, range[, retValue]". The last one stands for any further ones.
std::string_view HintOfArgument(std::string_view hints, int argument) {
  // With "TITLE, RANGE[, RETVALUE]", argument 1 gives " RANGE[", and argument 5 runs out of commas
  // and gives " RETVALUE]". Spaces and brackets may stay, since Argument only searches for words
  // inside. The view points into the caller's string.
  for (; argument > 0 && hints.find(',') != hints.npos; --argument) {
    hints.remove_prefix(hints.find(',') + 1);
  }
  return hints.substr(0, hints.find(','));
}

}  // namespace

std::string RandomTexts::Number() {
  if (!dice_.OneIn(3)) return std::to_string(dice_.Below(dice_.OneIn(4) ? 200 : kColumns));
  return dice_.OneOf({"-1", "0.5", "-2.75", "255", "256", "409", "32768", "65535", "65536", "45000",
                      "2958465", "2147483647", "-2147483649", "1e15", "1e308", "-1e308", "1e-308"});
}

std::string RandomTexts::Word() {
  if (dice_.OneIn(40)) return std::string(dice_.Below(300), 'w');
  return dice_.OneOf({"", " ", "a", "e", "1", "A", "Jan", "Monday", "pear", "p*r", "?", "x,y,z",
                      "'", "ä😀", "שלום", "%s%n", "a&b",
                      "a text that needs several lines to be shown"});
}

std::string RandomTexts::Name() {
  return dice_.OneOf({"Tax", "Prices", "Total", "Spare", "Sheet1", "Sheet2", "Sheet3", "My sheet",
                      "Greet", "Choose", "OnFileOpen", "Print_Area"});
}

std::string RandomTexts::FileName() {
  return Join({dice_.OneOf({"\\My Documents\\", "\\My Documents\\", "\\Storage Card\\", "", "\\",
                            "\\My Documents\\..\\..\\"}),
               dice_.OneOf({"busy", "busy", "new"}),
               dice_.OneOf({".qx", ".xls", ".pxl", ".csv", ".txt", ".dbf", ".png", ".xml", ""})});
}

std::string RandomTexts::Cell() {
  CellPosition at{dice_.Below(kRows), dice_.Below(kColumns)};
  // The row is below 12, so a quarter of it is 0 to 2 and the cell lands in one of the last three
  // rows; likewise one of the last two columns. Both can happen at once.
  if (dice_.OneIn(60)) at.row = kRowCount - 1 - at.row / 4;
  if (dice_.OneIn(30)) at.column = kColumnCount - 1 - at.column / 4;
  return Narrow(CellToText(at, dice_.OneIn(5) ? Addressing::Absolute : Addressing::Relative));
}

std::string RandomTexts::Area() {
  // A task may fill whatever it is given.
  if (!in_task_ && dice_.OneIn(10)) return Join({Cell(), ":", Cell()});
  // Both corners come from the small corner of the sheet, so the area has at most 12 * 7 = 84
  // cells, while two results of Cell could span the whole sheet.
  const CellPosition first{dice_.Below(kRows), dice_.Below(kColumns)};
  return Narrow(CellRange::Between(first, {dice_.Below(kRows), dice_.Below(kColumns)}).ToText());
}

std::string RandomTexts::Reference() {
  if (dice_.OneIn(10)) return dice_.OneOf({"Tax", "Prices", "Total", "Spare"});
  const std::string sheet =
      dice_.OneIn(5) ? dice_.OneOf({"Sheet1!", "Sheet2!", "Sheet3!", "Sheet1:Sheet3!"}) : "";
  return sheet + (dice_.OneIn(2) ? Cell() : Area());
}

std::string RandomTexts::Expression(int depth) {
  // At depth 0 only cases 0 to 4 can come up, and none of them calls Expression or Call, which
  // ends the recursion.
  switch (dice_.Below(depth > 0 ? 9 : 5)) {
    case 0:
    case 1: return Number();
    case 2: return dice_.OneIn(4) ? dice_.OneOf({"true", "false"}) : Quoted(Word());
    case 3: return Cell();
    case 4: return Reference();
    case 5:
    case 6:
      // No parentheses are added: "1+2", "*" and "3" become "1+2*3", which groups by precedence
      // and not by the way it was built.
      return Join({Expression(depth - 1), dice_.OneOf({"+", "-", "*", "/", "^", "&", "=", "<>"}),
                   Expression(depth - 1)});
    // Worksheet functions fill the front of the table; Statement draws commands from the entries
    // behind them.
    default: return Call(dice_.Below(kWorksheetFunctionCount), depth - 1);
  }
}

std::string RandomTexts::Argument(std::string_view hint, int depth) {
  const auto mentions = [&](std::initializer_list<std::string_view> words) {
    return std::ranges::any_of(words, [&](auto word) { return hint.find(word) != hint.npos; });
  };
  // One argument in six ignores its hint, so functions also meet types they do not expect.
  if (dice_.OneIn(6)) return Expression(depth);
  // The order of these tests matters: "FILENAME" contains both FILE and NAME, and must give a file
  // name.
  if (mentions({"FILE"})) return Quoted(FileName());
  if (mentions({"CELL"})) return Cell();
  if (mentions({"REF", "RANGE", "SERIES", "DATABASE", "CRITERIA"})) return Reference();
  if (mentions({"NAME", "WORKSHEET"})) return Quoted(Name());
  if (mentions({"TITLE", "TEXT", "LIST", "SERVER"})) return Quoted(Word());
  if (mentions({"ONOFF", "HIDE"})) return dice_.OneOf({"true", "false"});
  return dice_.OneIn(2) ? Number() : Expression(depth);
}

std::string RandomTexts::Call(int function, int depth) {
  const FunctionEntry& entry = GetFunctionEntry(function);
  // Kept in a local string for the whole loop, because HintOfArgument returns views into it. Upper
  // case is what the words in Argument are compared with.
  const std::string hints =
      entry.hint == StringId::None ? "" : Narrow(platform::ToUpper(LoadString(entry.hint)));
  // A minimum of 1 and a maximum of 30 leave min(29, 4) = 4 optional ones, so the call gets 1 to 5
  // arguments.
  const int optional = std::min(entry.max_arguments - entry.min_arguments, kMostOptionalArguments);
  const int count = entry.min_arguments + dice_.Below(optional + 1);
  std::string call = Narrow(entry.name) + "(";
  for (int argument = 0; argument < count; ++argument) {
    // A task takes commas in every locale, while a formula needs the separator that a user of the
    // current locale would type.
    if (argument > 0) call += in_task_ ? ',' : static_cast<char>(CurrentLocale().list_separator);
    call += Argument(HintOfArgument(hints, argument), depth);
  }
  return call + ")";
}

std::string RandomTexts::Formula() {
  return "=" +
         (dice_.OneIn(2) ? Expression(kDepth) : Call(dice_.Below(kWorksheetFunctionCount), 1));
}

std::string RandomTexts::Entry() {
  switch (dice_.Below(8)) {
    case 0:
    case 1: return Number();
    case 2: return Word();
    case 3:
      return dice_.OneOf({"1/31/2024", "12/31/9999", "31.1.24", "13:14", "50%", "$5", "true"});
    // The arrows point at cells after these.
    case 4: return dice_.OneOf({"=", "=Sum(", "=1+", "=A1*"});
    default: return Formula();
  }
}

std::string RandomTexts::Statement(int depth) {
  // Cases 3 to 8 fall through to the commands below; 9 to 11 need a depth above 0.
  switch (dice_.Below(depth > 0 ? 12 : 9)) {
    case 0: return "x = " + Expression(1);
    case 1: return "Sel(" + Area() + ")";
    case 2: return Join({"Set(", Cell(), ",", Expression(1), ")"});
    case 9:
      return Join({"if ", Expression(1), " then ", Statement(0), " else ", Statement(0), " end"});
    // Task passes depth 1, so the body gets 0 and loops cannot nest.
    case 10: return "for i = 1 to 3 " + Statement(depth - 1) + " end";
    case 11: return dice_.OneOf({"Greet", "Choose"});
    default: break;
  }
  int command = 0;
  // Draws again while the entry has no name, so at least one command must have one.
  do {
    command = kWorksheetFunctionCount + dice_.Below(kFunctionTableSize - kWorksheetFunctionCount);
  } while (GetFunctionEntry(command).name.empty());
  return Call(command, 0);
}

std::string RandomTexts::Task() {
  // Has to come before the first call of Area, since Area and Call read the flag while they build.
  const ScopedValue in_task(in_task_, true);
  // The selection that the task finds might be the whole sheet.
  std::string source = "Sel(" + Area() + ")";
  for (int count = 1 + dice_.Below(3); count > 0; --count) source += " " + Statement(1);
  return source;
}

}  // namespace qalt
