// Files whose code would break the value stack's contract, made by changing a few bytes of a
// saved one.
#include <cstring>
#include <limits>

#include "files/file_test.h"
#include "files/memory_stream.h"
#include "files/native/native_format.h"
#include "functions/worksheet_functions.h"

namespace qalt {
namespace {

// Nine bytes: the opcode, then the number as it lies in memory. Filling the string with the opcode
// just makes room, as memcpy overwrites the other eight.
std::string NumberToken(double number) {
  std::string token(1 + sizeof number, char(Opcode::Number));
  std::memcpy(token.data() + 1, &number, sizeof number);
  return token;
}

// Laid out like a number, so changing the first byte is enough.
std::string DateToken(double serial) {
  std::string token = NumberToken(serial);
  token[0] = char(Opcode::DateTime);
  return token;
}

std::string CallToken(Function function, int count) {
  const uint16_t index = FunctionIndex(function).value();
  return {char(Opcode::Call), char(index & 0xFF), char(index >> 8), char(count)};
}

const char kAdd = char(Opcode::Add);
const char kEnd = char(Opcode::End);
const char kParentheses = char(Opcode::Parentheses);

// The token, then parentheses around it to the length of the code it stands in for.
std::string Padded(const std::string& token, size_t length) {
  // Parentheses leave a value as it is, so they can fill the gap: for 30 bytes, a number's 9 are
  // followed by 20 of them and the end. The token has to be shorter than length, or the
  // subtraction wraps around.
  return token + std::string(length - token.size() - 1, kParentheses) + kEnd;
}

// The code of "=1+2+3", and the same bytes changed to leave other counts, to store or to hold
// values that the program has no text for.
const std::string kSavedCode =
    NumberToken(1) + NumberToken(2) + kAdd + NumberToken(3) + kAdd + kEnd;
// This table must stay below kSavedCode, whose size it uses, as objects at namespace level are
// initialized from top to bottom. Each code has to come to the same 30 bytes. In the one with the
// jump, the jump at byte 9 leads to 9 + 4 + 9 = 22, past the number 6 and the addition, so it
// computes 5 while its bytes hold 5+6.
const std::pair<const char*, std::string> kCraftedCodes[] = {
    {"a logical of 7",
     Padded({char(Opcode::Constant), 1, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0}, kSavedCode.size())},
    {"error 200", Padded({char(Opcode::Error), char(200), 0}, kSavedCode.size())},
    {"an error that no text holds", Padded({char(Opcode::Error), 7, 0}, kSavedCode.size())},
    {"infinity", Padded(NumberToken(std::numeric_limits<double>::infinity()), kSavedCode.size())},
    {"an If without its arguments", Padded({char(Opcode::Call), 37, 0, 12}, kSavedCode.size())},
    {"no value", std::string(kSavedCode.size() - 1, kParentheses) + kEnd},
    {"two values", NumberToken(1) + NumberToken(2) + kParentheses + NumberToken(3) + kAdd + kEnd},
    {"three values",
     NumberToken(1) + NumberToken(2) + kParentheses + NumberToken(3) + kParentheses + kEnd},
    // Each of these reads as a formula that computes something else.
    {"a jump that no If makes, past the 6 of 5+6",
     NumberToken(5) + std::string{char(Opcode::Jump), 9, 0} + NumberToken(6) + kAdd +
         std::string(7, kParentheses) + kEnd},
    {"the integer of a script, shown as the number 5",
     Padded(std::string{char(Opcode::Int32), 5, 0, 0, 0} + CallToken(Function::IsNumber, 1),
            kSavedCode.size())},
    {"a date a tenth of a microsecond past its second",
     Padded(DateToken(45000.5000001) + NumberToken(45000.5) + char(Opcode::Subtract),
            kSavedCode.size())},
    {"a store of a name's result",
     NumberToken(1) + std::string{char(Opcode::Name), 0, 0, char(Opcode::StoreVariable), 0, 0} +
         std::string(4, kParentheses) + NumberToken(3) + kAdd + kEnd},
};

// Starts each test with a workbook where the name Six holds the code of =1+2+3, A1 calls the name
// and A2 doubles A1, so a change to the name's code reaches both cells.
class CraftedCodeTest : public FileTest {
 protected:
  CraftedCodeTest() {
    InstallWorksheetFunctions();
    book().names.Define(u"Six", u"=1+2+3");
    Put("A1", "=Six");
    Put("A2", "=A1*2");
    Recalculate();
  }

  static std::string Replaced(std::string bytes, const std::string& from, const std::string& to) {
    // Replaces the first match. Equal sizes keep everything behind the code at its place; when
    // nothing matches, the test fails but the bytes come back unchanged.
    const size_t at = bytes.find(from);
    EXPECT_NE(at, bytes.npos);
    EXPECT_EQ(from.size(), to.size());
    if (at != bytes.npos) bytes.replace(at, from.size(), to);
    return bytes;
  }
};

TEST_F(CraftedCodeTest, ANativeFileIsRefused) {
  ASSERT_TRUE(Save("six.qx"));
  const std::string saved = sandbox.Read("six.qx");
  for (const auto& [what, code] : kCraftedCodes) {
    EXPECT_EQ(OpenBytes("six.qx", Replaced(saved, kSavedCode, code)), Error::FileRead) << what;
  }
}

TEST_F(CraftedCodeTest, APasteIsRefused) {
  MemoryStream copy;
  // A1 and A2 merely call and double, so the code found in this copy is that of the name, which
  // travels with the cells.
  WriteNativeWorkbook(book(), {copy, Area("A1:A2")});
  const std::string payload(AsChars(copy.bytes()));

  for (const auto& [what, code] : kCraftedCodes) {
    const std::string crafted = Replaced(payload, kSavedCode, code);
    MemoryStream stream(AsBytes<char>(crafted));
    ui.SelectRange(Area("C1"));
    ImportContext context{.mode = ImportMode::Paste, .stream = &stream, .target = At("C1")};
    EXPECT_FALSE(ReadNativeWorkbook(book(), context)) << what;
    EXPECT_EQ(ErrorStatus::Clear(), Error::FileRead) << what;
    // A refused paste must leave its target empty, as it was.
    EXPECT_TRUE(sheet().GetCellValue(At("C1")).IsEmpty()) << what;
  }
}

// A formula that calls a name shows the name's text, which must read as that name.
TEST_F(CraftedCodeTest, ANameWhoseTextReadsAsSomethingElseIsRefused) {
  Put("B1", "1");
  // B1 reads as a cell, -5 as a calculation and Sum as a function; others read as plain values or
  // as no name at all.
  const std::u16string kTexts[] = {u"B1", u"1",   u"-5",       u"\"x\"", u"TRUE",
                                   u"",   u"N a", u"S\u202Ex", u"Sum"};
  for (const std::u16string& text : kTexts) {
    book().names[0].name = text;
    ASSERT_TRUE(Save("renamed.qx"));
    EXPECT_EQ(OpenBytes("renamed.qx", sandbox.Read("renamed.qx")), Error::FileRead) << Narrow(text);
    // The next round changes names[0] again, so the book needs its name and the call in A1 back.
    NewWorkbook(1);
    book().names.Define(u"Six", u"=1+2+3");
    Put("A1", "=Six");
  }
  // As Excel names them.
  for (const std::u16string text : {u"Part.Two", u"Z_1_.wvu.Cols"}) {
    // The book opened in the first round still has this one name, so the second text needs no
    // fresh workbook.
    book().names[0].name = text;
    ASSERT_TRUE(Save("dotted.qx"));
    ASSERT_TRUE(Open("dotted.qx")) << Narrow(text);
    EXPECT_EQ(Source("A1"), "=" + Narrow(text));
    Recalculate();
    EXPECT_EQ(Shown("A1"), "6");
    EXPECT_EQ(EvaluateText("=" + Narrow(text) + "*2"), "12");
  }
}

// In Excel's own tokens: 1, 2, +, 3, +.
TEST_F(CraftedCodeTest, AnExcelNameGivesAnErrorValue) {
  // Excel's tokens put another opcode before the same eight bytes.
  const auto number = [](double value) { return '\x1F' + NumberToken(value).substr(1); };
  const char add = '\x03';
  const char parentheses = '\x15';
  // No end token follows here: 9 + 9 + 1 + 9 + 1 = 29 bytes, and each replacement fills the same
  // 29.
  const std::string kSavedTokens = number(1) + number(2) + add + number(3) + add;
  const std::pair<const char*, std::string> kCraftedTokens[] = {
      {"no value", std::string(kSavedTokens.size(), parentheses)},
      {"two values", number(1) + number(2) + parentheses + number(3) + add},
      {"three values", number(1) + number(2) + parentheses + number(3) + parentheses},
      {"infinity", number(std::numeric_limits<double>::infinity()) +
                       std::string(kSavedTokens.size() - 9, parentheses)},
      {"an error that no text holds",
       std::string{'\x1C', 7} + std::string(kSavedTokens.size() - 2, parentheses)},
  };
  ASSERT_TRUE(Save("six.xls"));
  const std::string saved = sandbox.Read("six.xls");

  for (const auto& [what, tokens] : kCraftedTokens) {
    const Error error = OpenBytes("six.xls", Replaced(saved, kSavedTokens, tokens));
    // Refusing the file is fine as well; if it opens, the name must count as an error.
    if (error != Error::None) continue;
    Recalculate();
    // A1 and A2 each show !!Name, as A2 takes the error over from A1.
    EXPECT_EQ(Shown("A1") + Shown("A2"), "!!Name!!Name") << what;
    EXPECT_EQ(EvaluateText("=IsError(Six)"), "true") << what;
  }
}

}  // namespace
}  // namespace qalt
