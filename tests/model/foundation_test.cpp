/*
 * Checks the base layer under the workbook: the pending error, growing arrays, pooled text, code
 * buffers, wildcards and lists, and date serials. The error status is shared state: an allocation
 * that fails sets it, and it stays pending until it is cleared or reported.
 * ScopedAllocationFailure lets a given number of allocations through before they fail, which
 * drives the tests that run out of memory.
 */
#include <gmock/gmock.h>

#include "model/foundation/date_serial.h"
#include "model/foundation/text.h"
#include "platform/heap.h"
#include "support/workbook_test.h"

namespace qalt {
namespace {

using testing::ElementsAre;
using FoundationTest = WorkbookTest;

TEST_F(FoundationTest, TheFirstErrorIsShownOnce) {
  ErrorStatus::Set(Error::FileOpen);
  ErrorStatus::Set(Error::OutOfMemory);
  {
    // The attempt does not see the error already pending, and the one set inside it never reaches
    // the user.
    const ErrorAttempt attempt;
    EXPECT_FALSE(attempt.failed());
    ErrorStatus::Set(Error::UnknownName);
  }
  ErrorStatus::Report();
  ErrorStatus::Report();
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(Narrow(ui.messages[0].text), "File open error");
  EXPECT_EQ(Narrow(ErrorStatus::LoadMessage(Error{99})), "Error no. 99");
}

TEST_F(FoundationTest, ArraysInsertAndRemove) {
  GrowArray<std::string> array;
  for (const char* text : {"a", "b", "c"}) array.Add(text);
  array.InsertAt(1, "x");
  // The array has four elements here, so index 4 is filled with an empty one.
  array.InsertAt(5, "far");
  EXPECT_THAT(std::vector(array.begin(), array.end()), ElementsAre("a", "x", "b", "c", "", "far"));
  array.RemoveAt(9);
  array.RemoveAt(0);
  array.RemoveAt(2, 100);
  EXPECT_THAT(std::vector(array.begin(), array.end()), ElementsAre("x", "b"));
}

TEST_F(FoundationTest, AnArrayThatCannotGrowStaysAsItWasAndStoresNothingMore) {
  GrowArray<int> array;
  array.Add(1);
  {
    const platform::ScopedAllocationFailure failure;
    EXPECT_FALSE(array.InsertAt(0, 2));
  }
  EXPECT_TRUE(ErrorStatus::IsOutOfMemory());
  // Memory is available again, yet the array goes on refusing, even for an index it already has.
  EXPECT_FALSE(array.Add(3));
  EXPECT_FALSE(array.SetAtGrow(0, 4));
  EXPECT_THAT(std::vector(array.begin(), array.end()), ElementsAre(1));
}

TEST_F(FoundationTest, PoolsReuseTheSlotFreedLast) {
  BlobPool pool;
  for (const int expected : {0, 1, 2}) EXPECT_EQ(pool.AddText(u"text"), expected);
  // The second reference keeps slot 2 through its one release, so 1 and then 0 become free, and
  // reuse runs 0, 1 before the new slot 3.
  pool.AddRef(2);
  for (const int index : {1, 2, 0}) pool.Release(index);
  EXPECT_EQ(Narrow(pool.Text(2)), "text");
  for (const int expected : {0, 1, 3}) EXPECT_EQ(pool.AddText(u"more"), expected);

  pool.Release(1);
  // Returns the number of slots in use: 0, 2 and 3. Save indexes are set between this call and
  // RebuildFreeList, which resets them and makes slot 1 available again.
  EXPECT_EQ(pool.UnlinkFreeList(), 3);
  pool.SetSaveIndex(2, 7);
  pool.RebuildFreeList();
  EXPECT_EQ(pool.SaveIndex(2), kUnsaved);
  EXPECT_EQ(pool.AddText(u""), 1);
  EXPECT_EQ(pool.Clear(), 4);
}

TEST_F(FoundationTest, CodeThatRanOutOfMemoryIsLostWithoutALeak) {
  // Each round lets one more allocation succeed, so the failure moves on through the code until a
  // round gets through.
  for (size_t successes = 0;; ++successes) {
    ErrorStatus::Clear();
    const platform::ScopedAllocationFailure failure(successes);
    CodeBuffer buffer;
    buffer.EmitString(u"one");
    buffer.EmitConstant(*OwnedValue::Text(u"two"));
    const OwnedCode code = buffer.Detach();
    if (ErrorStatus::IsPending()) continue;
    EXPECT_EQ(code.length(), 5 + 13 + 1);
    break;
  }
}

// What a record that ran out of memory had added goes, and what came before it stays.
TEST_F(FoundationTest, CodeKeepsItsWholeRecords) {
  size_t successes = 0;
  for (;; ++successes) {
    SCOPED_TRACE(successes);
    CodeBuffer buffer;
    buffer.EmitString(u"kept");
    const int length = buffer.length();
    bool is_recorded = false;
    {
      const platform::ScopedAllocationFailure failure(successes);
      if (buffer.Reserve(2 * CodeBuffer::kLongestToken)) {
        buffer.EmitString(u"record");
        buffer.EmitConstant(*OwnedValue::Text(u"of two"));
        // Cuts the buffer back to length if either operand was lost, so that one never stays
        // without the other.
        is_recorded = buffer.KeepWhole(length);
      }
    }
    // Clear also returns the error it removes. The buffer has to stay usable after a lost record,
    // hence the number emitted next.
    EXPECT_EQ(ErrorStatus::Clear() == Error::OutOfMemory, !is_recorded);
    buffer.EmitInt32(1);
    const OwnedCode code = buffer.Detach();
    ASSERT_TRUE(code);
    EXPECT_EQ(code.length(), is_recorded ? 5 + 5 + 13 + 5 + 1 : 5 + 5 + 1);
    EXPECT_EQ(StringPool().used_count(), is_recorded ? 3 : 1);
    if (is_recorded) break;
  }
  EXPECT_GE(successes, 2);  // Memory ran out for either operand.
}

TEST(Text, Wildcards) {
  // On 'aab' the star has to try again: taking nothing, it leaves 'aa' where 'ab' is needed.
  const struct {
    std::u16string_view pattern, text;
    bool matches;
  } cases[] = {{u"a*b?d", u"axxbcd", true}, {u"a*", u"", false},       {u"*", u"", true},
               {u"*ab", u"aab", true},      {u"*ab", u"aba", false},   {u"a**", u"a", true},
               {u"?", u"", false},          {u"*SUB*", u"=sub", false}};
  for (const auto& [pattern, text, matches] : cases) {
    EXPECT_EQ(WildcardMatch(pattern, text), matches) << Narrow(pattern) << " " << Narrow(text);
  }
  EXPECT_TRUE(WildcardMatchNoCase(u"*SÜD*", u"=süden"));
}

TEST(Text, ListsAndPatterns) {
  std::u16string_view rest = u"a;;b";
  std::vector<std::string> items;
  while (const auto item = TakeNextListItem(rest, u';')) items.push_back(Narrow(*item));
  EXPECT_THAT(items, ElementsAre("a", "", "b"));
  // Inserted text is not scanned for fields again, so the %s it brings stays.
  EXPECT_EQ(Narrow(FormatText(u"%s: 5% of %i", {u"%s", u"9"})), "%s: 5% of 9");
  EXPECT_EQ(Narrow(TrimBlanks(u"  \ta ")), "\ta");
}

TEST(DateSerial, KnownDays) {
  using Time = platform::SystemTime;
  // The weekday stands before the day. The whole part of a serial picks the day, counted from
  // 12/30/1899, and the fraction without its sign the time: -1.25 is 6:00 on 12/29. 1900 has no
  // February 29, so 60 and 61 are neighbours.
  const std::pair<double, Time> cases[] = {
      {0, {1899, 12, 6, 30}},
      {60, {1900, 2, 3, 28}},
      {61, {1900, 3, 4, 1}},
      {36585.75, {2000, 2, 2, 29, 18}},
      {kLastSerial, {9999, 12, 5, 31}},
      {kFirstSerial, {100, 1, 5, 1}},
      {kLastSerial + 0.5, {9999, 12, 5, 31, 12}},
      {kFirstSerial - 0.75, {100, 1, 5, 1, 18}},
      {kLastSerial + 86399.0 / 86400, {9999, 12, 5, 31, 23, 59, 59}},
      {-1.25, {1899, 12, 5, 29, 6}}};
  for (const auto& [serial, time] : cases) {
    EXPECT_EQ(SerialToDateTime(serial), time) << serial;
    EXPECT_EQ(ValidDateTimeToSerial(time), serial);
  }
  // A time 0.26 ms before midnight rounds up to the next day; one 0.86 ms before it does not.
  EXPECT_EQ(SerialToDateTime(0.999999997), (Time{1899, 12, 0, 31}));
  EXPECT_EQ(SerialToDateTime(0.99999999), (Time{1899, 12, 6, 30, 23, 59, 59}));
}

TEST(DateSerial, PartsOutOfRange) {
  for (const double serial : {kLastSerial + 1, kLastSerial + 0.999999997, kFirstSerial - 1,
                              kFirstSerial - 0.999999997, std::nan("")}) {
    EXPECT_FALSE(SerialToDateTime(serial)) << serial;
  }
  EXPECT_FALSE(ValidDateTimeToSerial({.year = 1900, .month = 2, .day = 29}));
  EXPECT_FALSE(ValidDateTimeToSerial({.year = 2000, .month = 1, .day = 1, .hour = 24}));
  // Unlike ValidDateTimeToSerial, this carries parts over: month 13 of 2001 and day 32 of month 0
  // of 2002 are both 1/1/2002.
  EXPECT_EQ(DateTimeToSerial({.year = 2001, .month = 13, .day = 1}), 37257);
  EXPECT_EQ(DateTimeToSerial({.year = 2002, .month = 0, .day = 32}), 37257);
}

}  // namespace
}  // namespace qalt
