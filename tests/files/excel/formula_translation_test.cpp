/*
 * Translates formulas between the program's compiled code and the token bytes of three Excel
 * dialects, spelled out in hexadecimal. Written goes from a formula's text through the compiler to
 * tokens, and Read goes from tokens to code, which is compared with what the compiler makes of the
 * expected formula. A translation that is refused yields nothing, so an empty string is the sign
 * of refusal in both directions. The fixture's tables stand for the names and sheets that a file
 * would declare.
 */
#include <gtest/gtest.h>

#include "engine/compile/compiler.h"
#include "files/excel/formulas/ptg_reader.h"
#include "files/excel/formulas/ptg_writer.h"
#include "files/excel/hex.h"
#include "support/workbook_test.h"

namespace qalt {
namespace {

using enum Dialect;

class FormulaTranslation : public WorkbookTest {
 protected:
  static constexpr CellPosition kAt{2, 2};

  FormulaTranslation() {
    book().names.Define(u"Tax", u"=1");
    // Tokens count names from 1, so name 1 is Tax, at index 0.
    tables.names = {0};
    tables.extern_sheets.MapNextBook(0);
    // Reference 0 leads to Sheet2, 1 to a deleted sheet and 2 to no sheet at all.
    // RefusesTokensWithoutACounterpart relies on this order, and on there being no reference 3.
    for (const int sheet : {1, 0xFFFF, 0xFFFE}) tables.extern_sheets.Add({0, sheet, sheet}, false);
  }

  static OwnedCode Compiled(std::string_view formula, CellPosition at = kAt) {
    return CompileToCode(Wide(formula), CellOrigin::At(at, 0));
  }
  static std::string Written(Dialect dialect, std::string_view formula) {
    const OwnedCode code = Compiled(formula);
    EXPECT_TRUE(code) << formula;
    PtgWriter writer(dialect);
    // The sheets that the code refers to are entered first, since the tokens name them by their
    // place in that table.
    writer.EnterSheetReferences(code);
    return ToHex(writer.TranslateCodeToPtgs(kAt, code, FormulaPlace::Cell));
  }
  // The code's bytes, with each text spelled out in place of its index.
  static std::string Listing(CodeBlock code) {
    std::string listing;
    for (const Token token : code) {
      // The index of a text depends on what the pool already holds, so two equal formulas could
      // differ in it.
      listing += token.opcode() == Opcode::String
                     ? Narrow(StringPool().Text(token.operand<int32_t>()))
                     : ToHex(Bytes(token.address(), token.size()));
      listing += ' ';
    }
    return listing;
  }
  std::string Read(Dialect dialect, std::string_view tokens) const {
    PtgReader reader(dialect, tables);
    return Listing(reader.TranslatePtgsToCode(kAt, FromHex(tokens), FormulaPlace::Cell));
  }

  PtgTables tables;
};

struct Case {
  Dialect dialect;
  const char* formula;
  const char* tokens;
};

TEST_F(FormulaTranslation, GoesBothWays) {
  // The Biff8 If shows how jumps are counted. The first, 9, passes the 5 bytes of B1 and the 4 of
  // the next jump. That one, 0x12 = 18, is one less than the 19 bytes up to the end. Biff5 and
  // Pocket keep a row in 14 bits beside two flags, so a range down to row 65536 is written with
  // their last row, 3FFF, and read back as the full column.
  const Case kCases[] = {
      {Biff8, "=Sum(A1:B$2)", "25 0000 0100 00C0 0140  42 01 0400"},
      {Biff5, "=Sum(A1:B$2)", "25 00C0 0140 00 01  42 01 0400"},
      {Biff8, "=-$D9%&true", "44 0800 0380 13 14 1D01 08"},
      {Biff8, "=If(A1,B1,C1*A1)",
       "44 000000C0 19020900  24 000001C0 19081200  44 000002C0 44 000000C0 05 19080300 42030100"},
      {Biff5, R"(=If(A1,"ab"))", "44 00C000 19020800  17 02 'ab' 19080300  42020100"},
      {Pocket, R"(=If(A1,"a"))", "44 00C000 19020900  17 01 01 6100 19080300  42020100"},
      {Biff8, "=Sum(Abs(A1),(A1),Offset(A1,A1,A1))",
       "44 000000C0 411800  24 000000C0 15  24 000000C0 44 000000C0 44 000000C0 22034E00 42030400"},
      {Biff8, "=Lookup(A1,A1,A1)", "44 000000C0 24 000000C0 24 000000C0 42031C00"},
      {Biff8, "=Sumproduct(Tax)", "63 0100 0000 4201E400"},
      {Biff8, "=Sheet2!$A$1", "5A 0000 0000 0000"},
      {Biff5, "=Sheet2:Sheet3!$A$1", "5A FFFF 0000000000000000 0100 0200 0000 00"},
      {Biff5, "=Sheet3!$A$1", "5A FEFF 0000000000000000 0200 0200 0000 00"},
      {Biff5, "=A1:A65536", "45 00C0 FFFF 00 00"},
      {Pocket, "=$A$1:$A$65536", "45 0000 FF3F 00 00"},
  };
  for (const auto& [dialect, formula, tokens] : kCases) {
    EXPECT_EQ(Written(dialect, formula), ToHex(FromHex(tokens))) << formula;
    EXPECT_EQ(Read(dialect, tokens), Listing(Compiled(formula))) << formula;
  }
}

TEST_F(FormulaTranslation, ReadsWhatOtherProgramsWriteAsTheCompilerWould) {
  // The 2C tokens hold offsets: -1 for row and column, seen from C3, gives B2. An If without jumps
  // and a Sum written as an attribute must yield the same code as the usual forms.
  const Case kCases[] = {
      {Biff8, R"(="aé"&1)", "17 02 00 61E9 1E0100 08"},
      {Biff8, "=If(1,If(2,3),4)", "1E0100 1E0200 1E0300 42020100 1E0400 42030100"},
      {Biff8, "=Sum(B2)", "19400001 2C FFFF FFC0 19100000"},
      {Biff5, "=B2", "2C FFFF FF"},
  };
  for (const auto& [dialect, formula, tokens] : kCases) {
    EXPECT_EQ(Read(dialect, tokens), Listing(Compiled(formula))) << formula;
  }
}

TEST_F(FormulaTranslation, RefusesTokensWithoutACounterpart) {
  // The last ones are an infinite number, a number cut short, a text shorter than its stated
  // length, and no tokens at all.
  for (const char* tokens :
       {"24 000000C0 1E0100 42021D00",  // Index with two arguments.
        "1E0100 42020400",              // More arguments than operands.
        "1E0100 1E0100",                // One operand too many.
        "1E0100 42010100",              // If with one argument.
        "1E0100 42016400",              // A function that we lack.
        "5A 0100 00000000", "5A 0200 00000000", "5A 0300 00000000",  // Deleted and no sheets.
        "43 0200 0000",                                              // No such name.
        "1E0100 19040000", "60 00000000000000", "1F 000000000000F07F", "1F 00", "17 05 00 'ab'",
        ""}) {
    EXPECT_EQ(Read(Biff8, tokens), "") << tokens;
  }
  // A refusal is told by the empty result alone and must leave no error behind.
  EXPECT_FALSE(ErrorStatus::IsPending());
}

// Another program's names may have texts that no formula of this one reads as them. A formula that
// uses one would show one thing and compute another, and would not open again once saved.
TEST_F(FormulaTranslation, RefusesANameThatItsTextDoesNotReadAs) {
  for (const char16_t* text : {u"", u"N a", u"A1", u"1", u"TRUE", u"\u202Ex"}) {
    const std::optional<int> index = book().names.Append({.name = text});
    ASSERT_TRUE(index);
    // The second name is replaced on each pass, while Tax stays the first.
    tables.names = {0, *index};
    // Name 2, times 5.
    EXPECT_EQ(Read(Biff8, "43 0200 0000 1E0500 05"), "") << Narrow(text);
    // The same tokens with Tax in them are read, so the refusal above is due to the name.
    EXPECT_NE(Read(Biff8, "43 0100 0000 1E0500 05"), "");
  }
  EXPECT_FALSE(ErrorStatus::IsPending());
}

TEST_F(FormulaTranslation, NeverWritesAnotherReference) {
  // A16385 has row index 16384, one too many for 14 bits. A range from A2 is no full column, so
  // its end cannot be shortened to the last row of the older formats.
  for (const char* formula : {"=A16385", "=Sum(A2:A65536)", "=[other.xls]Data!A1"}) {
    EXPECT_NE(Written(Biff8, formula), "") << formula;
    EXPECT_EQ(Written(Biff5, formula), "") << formula;
    EXPECT_EQ(Written(Pocket, formula), "") << formula;
  }
}

TEST_F(FormulaTranslation, KeepsTheOffsetsOfANameWithinFourteenBits) {
  PtgWriter writer(Biff5);
  // Compiled at B5, the reference is four rows up and one column to the left, so both offsets are
  // negative and must keep their sign.
  const OwnedCode above = Compiled("=Sheet2!A1", At("B5"));
  const Bytes tokens = writer.TranslateCodeToPtgs({}, above, FormulaPlace::Name);
  EXPECT_EQ(tokens[0], 0x3A);
  EXPECT_EQ(Listing(PtgReader(Biff5, tables).TranslatePtgsToCode({}, tokens, FormulaPlace::Name)),
            Listing(above));
  // Seen from C3, row 9000 is 8997 rows down, more than the 8191 that a signed offset of 14 bits
  // can hold. As a plain row of a cell's formula it would fit.
  EXPECT_TRUE(writer.TranslateCodeToPtgs({}, Compiled("=A9000"), FormulaPlace::Name).empty());
}

}  // namespace
}  // namespace qalt
