/*
 * Breaks texts into lines of ten characters' width and compares both the count and the lines.
 * Counting comes first and must not use up the lines that NextLine then returns.
 */
#include "engine/text/text_line_breaker.h"

#include "support/workbook_test.h"

namespace qalt {
namespace {

TEST(TextLineBreakerTest, BreaksBetweenWordsAndAtLineEnds) {
  constexpr int kWidth = 10 * FakeMeasurer::kCharacter.width;
  const std::string long_word(254, 'x');
  // "\r\n" and "\n\r" are one line end each, "\r\r" is two. A word wider than the line stays
  // whole, up to 254 characters.
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"", {}},
      {"\n", {}},
      {"a\n\nb", {"a", "", "b"}},
      {"a\r\nb\n\rc\r\rd", {"a", "b", "c", "", "d"}},
      {"12345 7890 x", {"12345 7890", "x"}},
      {"a unbreakable-word b", {"a", "unbreakable-word", "b"}},
      {"  indented   later", {"  indented", "later"}},
      {long_word + "yz", {long_word, "yz"}},
  };
  FakeMeasurer measurer;
  for (const auto& [text, expected] : cases) {
    const std::u16string wide = Wide(text);
    TextLineBreaker breaker(measurer, wide, kWidth);
    EXPECT_EQ(breaker.CountLines().lines, expected.size()) << text;
    std::vector<std::string> lines;
    while (const auto line = breaker.NextLine()) {
      EXPECT_EQ(line->extent.width, line->text.size() * FakeMeasurer::kCharacter.width);
      lines.push_back(Narrow(line->text));
    }
    EXPECT_EQ(lines, expected);
  }
}

}  // namespace
}  // namespace qalt
