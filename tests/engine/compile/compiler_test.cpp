/*
 * Compiles formulas and task programs against a live workbook, then checks their bytes, results
 * and errors. The helpers share the current book and one global pending error: a failed
 * compilation leaves its error pending, and the next compilation fails as well until
 * ErrorStatus::Clear() takes it. Most tests are tables of source text and expected outcome, run
 * through EvaluateText, ErrorOf or RunTask. Tests that need a particular sheet name, defined name
 * or task set it up in the book before they compile.
 */
#include "engine/compile/compiler.h"

#include <string>
#include <vector>

#include "engine/interpreter.h"
#include "support/workbook_test.h"

namespace qalt {
namespace {

std::string Repeat(std::string_view piece, int count) {
  std::string text;
  while (count-- > 0) text += piece;
  return text;
}

// The helpers are static and work on the current workbook, so names, tasks and external books that
// one call leaves there are still present for the next call in the same test.
class CompilerTest : public WorkbookTest {
 protected:
  // Checks that Compile returns a position exactly when an error is pending, then gives back that
  // error and clears it. Without the clearing, one bad case in a table would make the following
  // ones fail too. The variables are emptied so that names assigned by one task source are not
  // known to the next.
  static Error ErrorOf(std::string_view text, CompileMode mode = CompileMode::Formula) {
    CodeBuffer code;
    const bool failed = FormulaCompiler::Compile(Wide(text), code, {}, mode).has_value();
    EXPECT_EQ(failed, ErrorStatus::IsPending());
    book().task_variables.Clear();
    return ErrorStatus::Clear();
  }

  // The cell is the origin from which relative references are measured, so the same text gives
  // other bytes in another cell. The bytes are copied out because the OwnedCode ends with this
  // function.
  static std::vector<uint8_t> BytesOfCode(std::string_view text, std::string_view cell) {
    const OwnedCode code = CompileToCode(Wide(text), sheet().OriginOf(At(cell)));
    return {code.code().begin(), code.code().end()};
  }

  // What the task leaves in its variable "result".
  static std::string RunTask(std::string_view source) {
    // A value of "result" left by an earlier run would otherwise carry over into sources that read
    // the variable before they set it.
    book().task_variables.Clear();
    CodeBuffer code;
    // Compile returns a value when it fails, so the true branch is the failure. Its text can't be
    // taken for an expected result, and clearing the error lets the next case compile.
    if (FormulaCompiler::Compile(Wide(source), code, {}, CompileMode::Task)) {
      return "error " + std::to_string(static_cast<int>(ErrorStatus::Clear()));
    }
    CurrentInterpreter().RunProgram(code.Detach());
    const TaskVariableArray& variables = book().task_variables;
    return Narrow(variables[variables.Find(u"result").value()].value->ToText());
  }
};

TEST_F(CompilerTest, FormulasGiveTheirResults) {
  // Several rows fix the precedence: minus binds tighter than power, so -2^2 is (-2)^2 = 4, and
  // powers group from the left, so 2^3^2 is 8^2 = 64. Addition comes before joining, so 1&2+3
  // joins 1 and 5. An untaken If branch isn't evaluated, which keeps 1/0 out of the result, and a
  // missing third argument gives false. Without spaces, 12/4/2 is a date and not two divisions.
  const std::pair<const char*, const char*> cases[] = {
      {"=1+2*3^2", "19"},        {"=-2^2", "4"},          {"=2^3^2", "64"},
      {"=50%%", "0.005"},        {"=--1", "1"},           {"=10-3-2", "5"},
      {"=1&2+3", "15"},          {"=1&1=\"11\"", "true"}, {"=1<>2", "true"},
      {"=2>=3", "false"},        {"=2<=2", "true"},       {"= ( 1 + 2 )\n* 3", "9"},
      {"=.5+1.e1+2E-1", "10.7"}, {"=1e-999", "0"},        {"=3/4", "0.75"},
      {"=12/4/2", "12/4/02"},    {"=\"a\"\"b\"", "a\"b"}, {"=!!na", "!!NA"},
      {"=!!Ref", "!!Ref"},       {"=TRUE", "true"},       {"=if(1,2,1/0)", "2"},
      {"=If(0,1/0,3)+1", "4"},   {"=If(0,2)", "false"},   {"=If(1,If(0,1,2))&\"x\"", "2x"},
  };
  for (const auto& [formula, result] : cases) EXPECT_EQ(EvaluateText(formula), result) << formula;
}

// Files hold this code.
TEST_F(CompilerTest, EmitsTheStoredForm) {
  using Code = std::vector<uint8_t>;
  // Seen from C3, A1 lies two rows up and two columns left. The row offset -2 is stored as 0xFE,
  // 0xFF, low byte first, and the column offset -2 as 0xFE.
  EXPECT_EQ(BytesOfCode("=A1", "C3"), (Code{12, 0xFE, 0xFF, 0xFE, 0xC0, 0}));
  // Each corner mixes both kinds. From B1, $D2 keeps column 3 and stores row offset 1 with flag
  // 0x80, while A$1 keeps row 0 and stores column offset -1 as 0xFF with flag 0x40.
  EXPECT_EQ(BytesOfCode("=$D2..A$1", "B1"), (Code{14, 1, 0, 3, 0x80, 0, 0, 0xFF, 0x40, 0}));
  // The sheets are written last to first but stored as 1, 2. The absolute row 65535 and column 255
  // fill their bytes completely.
  EXPECT_EQ(BytesOfCode("=Sheet3:Sheet2!$IV$65536", "A1"),
            (Code{15, 8, 0, 1, 2, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0}));
  // Jump distances count from the byte after the distance. The 5 leads from index 5 to 10, where
  // the false branch starts; the 8 leads from 10 to 18, and the 3 from 15 to 18. So both branches
  // meet at the same byte.
  EXPECT_EQ(BytesOfCode("=If(true,false,true)", "A1"),
            (Code{28, 1, 35, 5, 0, 28, 0, 34, 8, 0, 28, 1, 34, 3, 0, 2, 37, 0, 13, 0}));
}

TEST_F(CompilerTest, NamesWhatIsWrongWithAFormula) {
  using enum Error;
  // With a task of this name in the book, Chore is a known name that still can't be a value, so it
  // gives another error than a name that nobody defined.
  book().tasks.AddTask(u"Chore", u"");
  // The large numbers would look valid if they wrapped: 4294967297 is 2^32 + 1, which would become
  // row 1, 4294969296 would become the year 2000, and month 65537 would become 1 in 16 bits. IV is
  // the last column, so $IW1 is an invalid column, but IW1 without the dollar sign is read as a
  // name. The strings of 2047 and 2048 characters stand on both sides of the limit. The rows of
  // 100000 repeats must end in an error and not exhaust the stack.
  const std::pair<std::string, Error> cases[] = {
      {"=", UnexpectedEnd},
      {"=1+", UnexpectedEnd},
      {"=1#", UnexpectedCharacter},
      {"=.", UnexpectedCharacter},
      {"=!!Div0", UnexpectedCharacter},
      {"=[Book", UnexpectedCharacter},
      {"=1e999", NumberOutOfBounds},
      {"=" + Repeat("9", 400), NumberOutOfBounds},
      {"=(1))", UnexpectedToken},
      {"=True()", UnexpectedToken},
      {"=A1B", UnexpectedToken},
      {"=Sum(1,,2)", UnexpectedToken},
      {"=1+Chore", UnexpectedToken},
      {"=$1", ColumnExpected},
      {"=$IW1", InvalidColumn},
      {"=$A65537", RowTooBig},
      {"=$A4294967297", RowTooBig},
      {"=$A01", RowIsZero},
      {"=$A", RowExpected},
      {"=Sum()", FewArguments},
      {"=If(1)", FewArguments},
      {"=Abs(1,2)", TooManyArguments},
      {"=Sum 1", OpeningParenthesisMissing},
      {"=Sum(1", ClosingParenthesisMissing},
      {"=Sum(Chore)", ClosingParenthesisMissing},
      {"=\"abc", UnterminatedString},
      {"='Nowhere'!A1", SheetNameExpected},
      {"=Sheet1:!A1", SheetNameExpected},
      {"=Sheet1 A1", ExclamationMarkExpected},
      {"=Sheet1!Foo", ReferenceExpectedAfterSheet},
      {"=)", RedundantParenthesis},
      {"=Sum(1,)", RedundantParenthesis},
      {"=IW1", UnknownName},
      {"=A0", UnknownName},
      {"=MsgBox(\"x\")", UnknownName},
      {"=10:70", InvalidDateTime},
      {"=10:", InvalidDateTime},
      {"=1/1/4294969296", InvalidDateTime},
      {"=65537/1/2000", InvalidDateTime},
      {"=Log10(IV1)+Atan2(A65536,1)", None},
      {"=\"" + Repeat("x", 2047) + "\"", None},
      {"=\"" + Repeat("x", 2048) + "\"", FormulaTooComplex},
      {"=" + Repeat("(", 100000), FormulaTooComplex},
      {"=" + Repeat("-", 100000) + "1", FormulaTooComplex},
      {"=If(1," + Repeat("1+", 4000) + "1)", FormulaTooComplex},
  };
  // The message is cut to 40 characters, since some texts run to 100000.
  for (const auto& [text, error] : cases) EXPECT_EQ(ErrorOf(text), error) << text.substr(0, 40);
}

TEST_F(CompilerTest, ASheetIsReadBeforeAnExclamationMarkWhateverElseItsNameIs) {
  book().names.Define(u"Total", u"=5");
  book().tasks.AddTask(u"Chore", u"");
  // In order, these are also a defined name, a function, a constant, a word of the task language
  // and a task.
  for (const char* name : {"Total", "Sum", "true", "step", "Chore"}) {
    SCOPED_TRACE(name);
    book().RenameSheet(1, Wide(name));
    sheet(1).SetCell(At("A1"), CellValue::Number(3), kNoFormat);
    const std::string sheet_name = name;
    EXPECT_EQ(EvaluateText("=" + sheet_name + "!A1+1"), "4");
    // The quoted spelling can't be mistaken for anything else, so equal code shows that the bare
    // spelling was read as a sheet, alone and as the start of a span.
    for (const std::string span : {"", ":Sheet3"}) {
      EXPECT_TRUE(CompileToCode(Wide("=Sum(" + sheet_name + span + "!A1)"), {})
                      .Equals(CompileToCode(Wide("=Sum('" + sheet_name + span + "'!A1)"), {})));
    }
  }
  // Elsewhere the name is what it was.
  EXPECT_EQ(EvaluateText("=Total+1"), "6");
  // The loop's last pass renamed the sheet to Chore, so Total is once more just the defined name
  // and can't be followed by an exclamation mark.
  EXPECT_EQ(ErrorOf("=Total!A1"), Error::UnexpectedToken);
}

TEST_F(CompilerTest, PointsAtTheFailingToken) {
  CodeBuffer code;
  // Counted from the character after the equals sign, index 4 is the first letter of "nothing".
  EXPECT_EQ(FormulaCompiler::Compile(u"=1 + nothing + 2", code, {}), 4);
  // The pending error makes the next compilation fail too.
  EXPECT_TRUE(FormulaCompiler::Compile(u"=1", code, {}));
  // The first error is kept, since the second compilation doesn't replace it. Taking it here also
  // leaves nothing pending for the next test.
  EXPECT_EQ(ErrorStatus::Clear(), Error::UnknownName);
}

TEST_F(CompilerTest, RefusesABookThatNoReferenceCanHold) {
  // Each new file name uses up another book index, and ErrorOf doesn't give it back. The count
  // starts at 1 because index 0 is the workbook itself. ASSERT ends the test at the first failure
  // instead of repeating it for each remaining book.
  for (int book = 1; book <= kLastOperandIndex; ++book) {
    ASSERT_EQ(ErrorOf("=[" + std::to_string(book) + ".xls]Data!A1"), Error::None);
  }
  EXPECT_NE(ErrorOf("=[another.xls]Data!A1"), Error::None);
}

TEST_F(CompilerTest, TasksRunTheirStatements) {
  book().RenameSheet(1, u"My Sheet");
  Put("A1", "3");
  sheet(1).SetCell(At("A1"), CellValue::Number(7), kNoFormat);
  // A for loop leaves its counter one step past the limit, hence 4 after 1 to 3. With step -3 the
  // counter takes 10, 7, 4 and 1, and each pass shifts the result by two digits: 10, 1007, 100704,
  // 10070401. An apostrophe starts a remark, except where it quotes a sheet name, as in the last
  // row.
  const std::pair<const char*, const char*> cases[] = {
      {"for result = 1 to 3 end", "4"},
      {"result = 0 for i = 10 to 1 step -3 result = result * 100 + i end", "10070401"},
      {"result = 0 for i = 1 to A1 for j = 1 to i result = result + 1 end end", "6"},
      {"result = 1 while result < 100 do result = result * 2 end", "128"},
      {"result = 1 if false result = 2 end", "1"},
      {"if false then result = 1 elsif true then result = 2 end", "2"},
      {"' a remark\nresult = 1 + ' another\r\n 2 ' the last", "3"},
      {"result = 'My Sheet'!A1", "7"},
  };
  for (const auto& [source, result] : cases) EXPECT_EQ(RunTask(source), result) << source;

  // The variable "result" starts out empty and each branch appends its own digit, so running a
  // second branch would show as a longer text.
  for (int branch = 1; branch <= 4; ++branch) {
    EXPECT_EQ(RunTask("x = " + std::to_string(branch) +
                      " if x = 1 then result = result & 1 elsif x = 2 then result = result & 2"
                      " elsif x = 3 then result = result & 3 else result = result & 4 end"),
              std::to_string(branch));
  }
}

TEST_F(CompilerTest, NamesWhatIsWrongWithATask) {
  using enum Error;
  book().tasks.AddTask(u"Chore", u"");
  // Statements follow each other without separators, and message boxes are known here, although a
  // formula calls MsgBox an unknown name. A block without its end gives UnexpectedToken, not the
  // UnexpectedEnd of a formula that breaks off.
  const std::pair<std::string, Error> cases[] = {
      {"", None},
      {"MsgBox(\"x\") Chore x = YesNoBox(\"y\")", None},
      {"Sum(1,2)", UnexpectedToken},
      {"y + 1", UnknownName},
      {"x = Chore", UnexpectedToken},
      {"if 1 then x = 1", UnexpectedToken},
      {"end", UnexpectedToken},
      {"for 1 = 1 to 2 end", UnexpectedToken},
      {"for i = 1 end", UnexpectedToken},
      {"MsgBox()", FewArguments},
      {Repeat("while 1 ", 100000), FormulaTooComplex},
      {"for i = 1 to 2 " + Repeat("x = 1 ", 3000) + "end", FormulaTooComplex},
  };
  for (const auto& [text, error] : cases) {
    EXPECT_EQ(ErrorOf(text, CompileMode::Task), error) << text.substr(0, 40);
  }
}

TEST_F(CompilerTest, OnlyFormulasFollowTheLocalesSeparators) {
  UseLocale("de_DE");
  EXPECT_EQ(EvaluateText("=If(1;1,5;2)"), "1,5");
  EXPECT_EQ(ErrorOf("=1.5"), Error::UnexpectedCharacter);
  // The task source keeps the decimal point and the comma between arguments, but its result is
  // still shown in the German way.
  EXPECT_EQ(RunTask("result = If(1,1.5,2)"), "1,5");
}

TEST_F(CompilerTest, ParsesReferenceText) {
  // The origin supplies what the text leaves out: B2 lands on sheet 2, the sheet of the origin. A
  // defined name keeps the sheet of its own definition and is found in any case, but without an
  // origin it isn't resolved.
  const CellOrigin origin = sheet(2).OriginOf(At("C3"));
  book().names.Define(u"Block", u"=Sheet2!$A$1:$B$2");
  EXPECT_EQ(ParseReferenceText(u"B2:A1"), ReferenceArea{.range = Area("A1:B2")});
  EXPECT_EQ(ParseReferenceText(u"Sheet1:Sheet2!$C4"), (ReferenceArea{0, 0, 1, Area("C4:C4")}));
  EXPECT_EQ(ParseReferenceText(u"B2", origin), ReferenceArea::OnSheet(2, Area("B2:B2")));
  EXPECT_EQ(ParseReferenceText(u"block", origin), ReferenceArea::OnSheet(1, Area("A1:B2")));
  EXPECT_FALSE(ParseReferenceText(u"Block"));
  EXPECT_FALSE(ParseReferenceText(u"1+", origin));
  EXPECT_FALSE(ErrorStatus::IsPending());
  // Unlike the failures above, which leave nothing pending, this one leaves its error for the
  // caller, so the test has to clear it.
  EXPECT_FALSE(ParseReferenceText(u"Sheet1 A1"));
  EXPECT_EQ(ErrorStatus::Clear(), Error::ExclamationMarkExpected);
}

}  // namespace
}  // namespace qalt
