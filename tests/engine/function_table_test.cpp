/*
 * Checks the table of functions against itself, against the lookup by name and against the manual.
 * The first test walks every index and ties names, help and hints to the kind of entry. The
 * manual's argument lists are then parsed into a least and a most count, which must agree with the
 * limits in the table. Entries without a name are skipped there, as they have nothing to look up.
 */
#include "engine/function_table.h"

#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "platform/characters.h"

namespace qalt {
namespace {

// The primitives fill one unbroken run of indices, so comparing with its two ends is enough.
bool IsPrimitive(int index) {
  return index >= FunctionIndex(Primitive::SetCell).value() &&
         index <= FunctionIndex(Primitive::ExtendValidationRight).value();
}

TEST(FunctionTable, EveryEntryButThePrimitivesIsNamedDescribedAndFoundInAnyCase) {
  for (int index = 0; index < kFunctionTableSize; ++index) {
    SCOPED_TRACE(index);
    const FunctionEntry& entry = GetFunctionEntry(index);
    EXPECT_LE(entry.min_arguments, entry.max_arguments);
    EXPECT_EQ(entry.category != FunctionCategory::Task, FunctionIndex(index).IsWorksheetFunction());
    EXPECT_EQ(entry.name.empty(), IsPrimitive(index));
    EXPECT_EQ(LoadString(entry.help).empty(), IsPrimitive(index));
    if (IsPrimitive(index)) continue;

    // FindDialog accepts an argument but has no use for one.
    const auto function = static_cast<Function>(index);
    EXPECT_EQ(LoadString(entry.hint).empty(),
              entry.max_arguments == 0 || function == Function::FindDialog);

    std::u16string swapped_case(entry.name);
    // Flipping the one bit between 'A' and 'a' swaps the case of a letter. Characters below 'A',
    // such as digits, stay as they are.
    for (char16_t& c : swapped_case) c ^= c >= u'A' ? u'a' ^ u'A' : 0;
    EXPECT_EQ(FindFunction(entry.name), function);
    EXPECT_EQ(FindFunction(swapped_case), function);
  }
}

// What a list of arguments, as the manual shows it, says of the counts: the names in brackets may
// be left out, and a list that ends in "..." repeats its last name as often as the table allows.
struct HintedCounts {
  int least = 0;
  int most = 0;
  bool open_ended = false;
};

// Goes through the hint once and counts a name when a comma or the end closes it. "a, [b]" gives
// least 1 and most 2; "a, b, ..." gives least 1, most 2 and an open end, since the dots take back
// one required name.
HintedCounts CountsOfHint(std::u16string_view hint) {
  HintedCounts counts;
  int depth = 0;
  bool in_quotes = false;
  std::u16string name;
  bool optional = false;
  const auto end_name = [&] {
    if (name == u"...") {
      counts.open_ended = true;
      --counts.least;
    } else if (!name.empty()) {
      ++counts.most;
      if (!optional) ++counts.least;
    }
    name.clear();
  };
  for (const char16_t c : hint) {
    // Between quotes, commas, brackets and spaces are part of the name and neither end it nor
    // change the depth.
    if (c == u'"') in_quotes = !in_quotes;
    if (!in_quotes && c == u'[') ++depth;
    if (!in_quotes && c == u']') --depth;
    if (!in_quotes && c == u',') end_name();
    if (in_quotes || !(c == u'[' || c == u']' || c == u',' || c == u' ')) {
      // The first character decides, so in "a[, b]" the name b is optional although its bracket
      // opened before the comma.
      if (name.empty()) optional = depth > 0;
      name += c;
    }
  }
  // No comma follows the last name, so it is closed here; for an empty hint this does nothing.
  end_name();
  return counts;
}

TEST(FunctionTable, TheManualGivesTheCountsOfArguments) {
  std::ifstream file(QALT_HELP_FILE);
  const std::string manual(std::istreambuf_iterator<char>(file), {});
  for (int index = 0; index < kFunctionTableSize; ++index) {
    const FunctionEntry& entry = GetFunctionEntry(index);
    if (entry.name.empty()) continue;
    const std::string name = platform::ToUtf8(entry.name);
    // The text after the name keeps a longer name with the same beginning from matching.
    const size_t start = manual.find("<dt>" + name + "<span>(");
    ASSERT_NE(start, manual.npos) << name;
    const size_t open = manual.find('(', start);
    const std::string signature = manual.substr(open + 1, manual.find(")</span>", open) - open - 1);
    SCOPED_TRACE(name + "(" + signature + ")");
    const HintedCounts counts = CountsOfHint(platform::FromUtf8(signature));
    EXPECT_EQ(counts.least, entry.min_arguments);
    if (counts.open_ended) {
      EXPECT_GE(entry.max_arguments, counts.most);
    } else {
      EXPECT_EQ(counts.most, entry.max_arguments);
    }
  }
}

TEST(FunctionTable, UnknownNamesAndIndicesGiveNothing) {
  // The empty name matters because the primitives have empty names in the table, and the lookup
  // must not return one of them.
  for (const char16_t* name : {u"", u"Su", u"Sums", u"SetCell", u"S\u00FCm"}) {
    EXPECT_EQ(FindFunction(name), std::nullopt);
  }
  EXPECT_TRUE(GetFunctionEntry(kFunctionTableSize).name.empty());
  EXPECT_EQ(GetFunctionHandler(kFunctionTableSize), nullptr);
}

}  // namespace
}  // namespace qalt
