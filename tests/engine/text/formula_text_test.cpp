/*
 * Turns compiled formulas back into text and checks that the text compiles to the same code again.
 * Most tests go through Rewritten, which makes this round trip and also checks that no error is
 * left pending. Others build code by hand that the compiler would not produce, or go to the limits
 * of length. The last one follows a name through redefinition, as formulas hold a name by its
 * place and not by its spelling.
 */
#include "engine/text/formula_text.h"

#include <cstring>
#include <random>
#include <string>

#include "engine/compile/compiler.h"
#include "support/workbook_test.h"

namespace qalt {
namespace {

std::string Repeated(std::string_view text, int count) {
  std::string repeated;
  for (int time = 0; time < count; ++time) repeated += text;
  return repeated;
}

class FormulaTextTest : public WorkbookTest {
 protected:
  // The default origin is cell A1, the same one Rewritten compiles with, so relative references
  // come out as they were typed.
  static std::string TextOf(CodeBlock code) { return Narrow(FormulaTextWriter::Write(code, {})); }

  // The text of the formula's code, which must compile to the same code again.
  static std::string Rewritten(const std::string& formula) {
    const OwnedCode code = CompileToCode(Wide(formula), {});
    EXPECT_TRUE(code) << formula;
    std::string text = TextOf(code);
    // Two compilations give a literal two places in the pool.
    if (text.find('"') == std::string::npos) {
      EXPECT_TRUE(CompileToCode(Wide(text), {}).Equals(code)) << formula << " became " << text;
    }
    // Clear returns the pending error and resets it, so one formula's error can't be blamed on the
    // next.
    EXPECT_EQ(ErrorStatus::Clear(), Error::None) << formula;
    return text;
  }
};

TEST_F(FormulaTextTest, AFormulaComesBackAsTyped) {
  book().names.Define(u"Total", u"=1");
  for (const char* formula :
       {"=1+2*3", "=(1+2)*3", "=-2^2", "=1-(2-3)", "=+-5%%", "=((A1))", "=1<=2<>true", "=Pi()",
        "=If(A1>1,\"a\",\"b\"\"c\")", "=If(If(A1,1),If(B1,2,3))&!!NA",
        "=Sum($A1:B$2,$IV$65536,C3:A1)", "=Sheet2!A1+Sum(Sheet1:Sheet3!A1:B2)", "=Total*2",
        "=1.5e20+1e-5", "=3/4/05 12:30:00", "=[Book.xls]Q1!A1",
        R"(='D:\It''s [old]\[Book[1].xls]My Data'!A1)"}) {
    EXPECT_EQ(Rewritten(formula), formula);
  }
  // Spaces go, ".." becomes ":", and functions and names take the spelling they were defined with.
  EXPECT_EQ(Rewritten("= sum ( a1..b2 , total )"), "=Sum(A1:B2,Total)");

  // Seen from B2, A1 is one row up and one column left. From C3 the same code therefore reads B2,
  // while $A$1 stays.
  const OwnedCode moved = CompileToCode(u"=A1+$A$1", sheet().OriginOf(At("B2")));
  EXPECT_EQ(FormulaTextWriter::Write(moved, sheet().OriginOf(At("C3"))), u"=B2+$A$1");
}

TEST_F(FormulaTextTest, CommittingTheTextKeepsTheMeaning) {
  // Without the space, 12/4/2 would be read back as a date. One space is enough to make it a
  // division again.
  EXPECT_EQ(Rewritten("=12 / 4 / 2"), "=12 /4/2");
  EXPECT_EQ(Rewritten("=1 / 2 / A1"), "=1 /2/A1");
  // Sixteen digits come back, more than General shows in a cell, because fewer would compile to
  // another number.
  EXPECT_EQ(Rewritten("=3.141592653589793"), "=3.141592653589793");
  // The years keep four digits, as with two the century would be left to the reader.
  EXPECT_EQ(Rewritten("=1/2/1925-1/2/2030"), "=1/2/1925-1/2/2030");
  UseLocale("de_DE");
  EXPECT_EQ(Rewritten("=Round(0,1234567890123456;2)+24.12.1850"),
            "=Round(0,1234567890123456;2)+24.12.1850");
}

TEST_F(FormulaTextTest, RandomFormulasKeepTheirCode) {
  const char* operators[] = {"+", "-", "*", "/", "/", "^", "&", "=", "<", ">", "<>", "% -", "- -"};
  const char* operands[] = {"1",    "12",          "0.1",          "1e-300", "123456789012345678",
                            "A1",   "$B2:C$3",     "Sheet2!A1",    "true",   "!!Ref",
                            "6:30", "(2 / 3 - 4)", "If(1 , 2 , 3)"};
  // The fixed seed gives the same formulas in every run, so a failure can be repeated.
  std::mt19937 random(1);
  for (const char* locale : {"en_US", "nl_NL"}) {  // Dates with "/", and with "-".
    UseLocale(locale);
    const bool is_english = locale[0] == 'e';
    for (int round = 0; round < 500; ++round) {
      std::string formula = is_english ? "= 1/2/03" : "= 1-2-03";
      for (int term = 0; term < 8; ++term) {
        // Each term goes in right after the "=", so the formula grows leftwards and the date stays
        // at its end, where a "/" or "-" before it could be mistaken for part of it.
        formula.insert(1, std::string(" ") + operands[random() % std::size(operands)] + " " +
                              operators[random() % std::size(operators)]);
      }
      // Dutch has ";" between arguments and a decimal comma. Each character is changed once, so a
      // comma made from a point does not become a semicolon.
      for (char& c : formula) c = is_english ? c : c == ',' ? ';' : c == '.' ? ',' : c;
      Rewritten(formula);
    }
  }
}

TEST_F(FormulaTextTest, SheetNamesReadBack) {
  book().names.Define(u"Total", u"=1");
  book().tasks.AddTask(u"Chore", u"");
  // Quotes are needed where the bare name would read as something else: a cell, a function, a
  // keyword, a defined name, a task or a number. They also enclose spaces and special characters,
  // and a quote within the name is doubled.
  const std::pair<const char*, const char*> cases[] = {
      {"Übersicht", "Übersicht"}, {"Q1", "'Q1'"},        {"Q1_sales", "'Q1_sales'"},
      {"Sum", "'Sum'"},           {"true", "'true'"},    {"step", "'step'"},
      {"Total", "'Total'"},       {"Chore", "'Chore'"},  {"2024", "'2024'"},
      {"My Data", "'My Data'"},   {"Bob's", "'Bob''s'"}, {"a:b", "'a:b'"},
      {"[a]b", "'[a]b'"},
  };
  // Compiled once, before the renaming: the code holds sheets by index, so its text must follow
  // each new name.
  const OwnedCode code = CompileToCode(u"=Sheet2!A1+Sheet2:Sheet3!A1+Sheet1:Sheet2!A1", {});
  for (const auto& [name, written] : cases) {
    book().RenameSheet(1, Wide(name));
    const ReferenceArea cell = ReferenceArea::OnSheet(1, Area("A1:A1"));
    EXPECT_EQ(Narrow(ReferenceToText(cell)), written + std::string("!A1"));
    EXPECT_EQ(ParseReferenceText(ReferenceToText(cell)), cell);
    EXPECT_TRUE(CompileToCode(Wide(TextOf(code)), {}).Equals(code)) << TextOf(code);
  }
}

TEST_F(FormulaTextTest, WritesCodeThatNoCompilerMade) {
  CodeBuffer code;
  code.EmitInt32(1);
  code.Emit(Opcode::DeletedCellRef, RefOperand{});
  code.EmitCall(Function::True, 0);
  code.EmitToken(Opcode::Add);
  code.EmitToken(Opcode::Percent);
  code.EmitToken(Opcode::Negate);
  code.EmitToken(Opcode::Multiply);
  code.Emit(Opcode::SheetCellRef, SheetRefOperand{.first_sheet = 9, .last_sheet = 9});
  code.EmitToken(Opcode::Concat);
  // The code has no Parentheses token, so the writer adds those that the order of operations calls
  // for: the percent applies to the whole sum and the minus to that percentage. Sheet index 9
  // doesn't exist and gives !!Ref.
  EXPECT_EQ(TextOf(code.Detach()), "=1*-((!!Ref+True)%)&!!Ref");

  // Detach has left the buffer empty, so this Add finds no operands at all.
  code.EmitToken(Opcode::Add);
  EXPECT_EQ(TextOf(code.Detach()), "=!!Err");
  // No name has the index 7, but the rest of the formula is still written around the error.
  code.Emit(Opcode::Name, uint16_t{7});
  code.EmitNumber(1);
  code.EmitToken(Opcode::Add);
  EXPECT_EQ(TextOf(code.Detach()), "=!!Err+1");
}

TEST_F(FormulaTextTest, AFormulaAsLongAsTheEditorTakesComesBackWhole) {
  // Each term as typed, and as written: a number may grow, and a reference moved along with it.
  for (const auto& [typed, written] : {std::pair{"1", "1"},
                                       {".5", "0.5"},
                                       {"$B$7", "$B$7"},
                                       {"Sheet2!A1:$B2", "Sheet2!A1:$B2"},
                                       {"\"x\"", "\"x\""},
                                       {"-1%", "-1%"}}) {
    std::string formula = "=1";
    std::string expected = "=1";
    constexpr size_t kEditorLength = 2048;
    // Adds terms as long as one more, with its plus sign, still fits in 2048 characters.
    while (formula.size() + 1 + std::strlen(typed) <= kEditorLength) {
      formula += std::string("+") + typed;
      expected += std::string("+") + written;
    }
    const std::string text = TextOf(CompileToCode(Wide(formula), {}));
    EXPECT_EQ(ErrorStatus::Clear(), Error::None) << typed;
    EXPECT_EQ(text, expected);
  }
  // 2046 characters as typed. Read from the last cell, each A1 becomes IV65536, and the text grows
  // to 6137, well past what can be typed.
  const OwnedCode moved = CompileToCode(Wide("=A1" + Repeated("+A1", 681)), {});
  EXPECT_EQ(FormulaTextWriter::Write(moved, {.row = kLastRow, .column = kLastColumn}),
            Wide("=IV65536" + Repeated("+IV65536", 681)));
  EXPECT_EQ(ErrorStatus::Clear(), Error::None);
}

// Code from a file may be longer, or deeper, than any that can be typed.
TEST_F(FormulaTextTest, ATextThatIsTooLongIsNoneAtAll) {
  for (const Opcode repeated :
       {Opcode::Negate, Opcode::Parentheses, Opcode::Percent, Opcode::Add}) {
    CodeBuffer code;
    code.EmitNumber(1);
    for (int count = 0; count < 200000; ++count) {
      // Add takes two operands, so it needs a new number each time; the others work on the one
      // before.
      if (repeated == Opcode::Add) code.EmitNumber(1);
      code.EmitToken(repeated);
    }
    EXPECT_EQ(TextOf(code.Detach()), "");
    EXPECT_EQ(ErrorStatus::Clear(), Error::FormulaTooComplex);
  }
  // With "=1" in front this is exactly kMaxLength characters, so the limit itself is still
  // allowed.
  const std::string longest = "=1" + std::string(FormulaTextWriter::kMaxLength - 2, '%');
  EXPECT_EQ(Rewritten(longest), longest);
}

TEST_F(FormulaTextTest, ARedefinedNameKeepsItsPlaceAndReordersItsReaders) {
  const std::optional<int> index = book().names.Define(u"Source", u"=1");
  Put("A1", "=Source");
  Put("B1", "=6*7");
  Recalculate();
  Put("B1", "=6*8");
  // The name is found whatever its case and keeps its index, so the code in A1 stays valid. A1 was
  // entered before B1 but now has to wait for it, or it would show the old 42.
  EXPECT_EQ(book().names.Define(u"SOURCE", u"=$B$1"), index);
  Recalculate();
  EXPECT_EQ(Shown("A1"), "48");
  EXPECT_EQ(Source("A1"), "=SOURCE");
  EXPECT_FALSE(book().names.Define(u"Source", u"=1+"));
  EXPECT_EQ(ErrorStatus::Clear(), Error::UnexpectedEnd);
  // The failed definition has left the earlier one in place.
  EXPECT_EQ(book().names.GetFormulaText(*index), u"=$B$1");
}

}  // namespace
}  // namespace qalt
