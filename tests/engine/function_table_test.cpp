#include "engine/function_table.h"

#include <string>

#include <gtest/gtest.h>

namespace qalt {
namespace {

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
    for (char16_t& c : swapped_case) c ^= c >= u'A' ? u'a' ^ u'A' : 0;
    EXPECT_EQ(FindFunction(entry.name), function);
    EXPECT_EQ(FindFunction(swapped_case), function);
  }
}

TEST(FunctionTable, UnknownNamesAndIndicesGiveNothing) {
  for (const char16_t* name : {u"", u"Su", u"Sums", u"SetCell", u"S\u00FCm"}) {
    EXPECT_EQ(FindFunction(name), std::nullopt);
  }
  EXPECT_TRUE(GetFunctionEntry(kFunctionTableSize).name.empty());
  EXPECT_EQ(GetFunctionHandler(kFunctionTableSize), nullptr);
}

}  // namespace
}  // namespace qalt
