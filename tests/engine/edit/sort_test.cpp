/*
 * Sorts small ranges by up to three keys and compares the sources of the cells. Sort selects the
 * range, recalculates, stores the settings where SortSelection finds them and then sorts, so
 * formulas are ordered by their current values. Formulas move with their lines and keep their
 * relative distances. The last test fixes the order of equal keys as well, by running the expected
 * algorithm beside the real one.
 */
#include <cmath>
#include <random>

#include "model/operations/sort_settings.h"
#include "support/edit_test.h"

namespace qalt {
namespace {

class SortTest : public EditTest {
 protected:
  void Sort(std::string_view range, const SortSettings& settings) {
    Select(range);
    Recalculate();
    CurrentSortSettings() = settings;
    sheet().SortSelection();
  }
};

TEST_F(SortTest, OrdersOneColumn) {
  const struct {
    SortSettings settings;
    Texts input, sorted;
  } cases[] = {
      {{.keys = {{{0}}}}, {"2", "", "1"}, {"1", "2", ""}},
      {{.keys = {{{0, false}}}}, {"1", "", "2"}, {"2", "1", ""}},
      {{.keys = {{{0}}}}, {"b", "true", "3"}, {"3", "b", "true"}},
      {{.keys = {{{0}}}}, {"apple", "Apple", "b"}, {"apple", "Apple", "b"}},
      {{.case_sensitive = true, .keys = {{{0}}}}, {"a", "A", "b"}, {"A", "a", "b"}},
      {{.header = true, .keys = {{{0}}}}, {"z", "y", "x"}, {"z", "x", "y"}},
      {{.keys = {{{0}, {1}, {0}}}}, {"3", "2", "1"}, {"3", "2", "1"}},
  };
  for (const auto& [settings, input, sorted] : cases) {
    NewWorkbook();
    PutRows("A1", {{input[0]}, {input[1]}, {input[2]}});
    Sort("A1:A3", settings);
    EXPECT_EQ(Sources("A1:A3"), sorted);
  }
}

TEST_F(SortTest, LaterKeysBreakTiesAmongColumns) {
  PutRows("A1", {{"2", "1", "1"}, {"a", "b", "c"}});
  // The two columns with 1 tie, and the descending second key puts c before b. The header setting
  // holds nothing back here, since column A moves to the end.
  Sort("A1:IV65536", {.header = true, .reordered = Axis::Columns, .keys = {{{0}, {1, false}}}});
  EXPECT_EQ(Sources("A1:C2"), (Texts{"1", "1", "2", "c", "b", "a"}));
}

TEST_F(SortTest, FormulasAndFormatsTravelWithTheirRows) {
  PutRows("A1", {{"2", "=A1*10"}, {"1", "=A2*20"}});
  Format("A1", Bold());
  // Both formulas give 20, from 2*10 and 1*20, so the second key decides and row 2 moves up. Its
  // =A2*20 becomes =A1*20 and still reads its own row.
  Sort("A1:B2", {.keys = {{{1, false}, {0}}}});
  EXPECT_EQ(Sources("A1:B2"), (Texts{"1", "=A1*20", "2", "=A2*10"}));
  EXPECT_TRUE(IsBold("A2"));
}

TEST_F(SortTest, AFormulaSortedAboveWhatItReadReadsADeletedReference) {
  PutRows("A1", {{"2", "5"}, {"1", "=B1*2+$B$1"}});
  Sort("A1:B2", {.keys = {{{0}}}});
  // B1 was one row above the formula. Once the formula is in row 1 there is no such row, while the
  // absolute $B$1 still holds.
  EXPECT_EQ(Sources("A1:B2"), (Texts{"1", "=!!Ref*2+$B$1", "2", "5"}));
}

TEST_F(SortTest, TiesEndUpWhereSwappingNeighboursAtHalvingGapsLeavesThem) {
  std::mt19937 random(1);
  // 15, 16 and 17 lie around a power of two, where the number of passes rises from 3 to 4.
  for (const int count : {2, 15, 16, 17, 100}) {
    std::vector<std::pair<int, int>> lines;
    for (int row = 0; row < count; ++row) {
      // With just four different keys there are many ties. The second number, also written to
      // column B, remembers the original row and so tells equal keys apart.
      lines.emplace_back(random() % 4, row);
      sheet().SetCell({row, 0}, CellValue::Number(lines.back().first), kNoFormat);
      sheet().SetCell({row, 1}, CellValue::Number(row), kNoFormat);
    }
    // The gap halves down to 1: 100 rows give 50, 25, 12, 6, 3 and 1. Such long swaps can carry a
    // line past its equals, so the result differs from a stable sort.
    for (int pass = 1; pass <= std::ilogb(count); ++pass) {
      const int gap = count >> pass;
      for (int j = 0; j < count - gap; ++j) {
        // Equal neighbours aren't swapped. Using >= here would change the order of ties that the
        // test expects.
        for (int d = j; d >= 0 && lines[d].first > lines[d + gap].first; d -= gap) {
          std::swap(lines[d], lines[d + gap]);
        }
      }
    }
    Sort("A1:B" + std::to_string(count), {.keys = {{{0}}}});
    for (int row = 0; row < count; ++row) {
      ASSERT_EQ(sheet().GetCellValue({row, 1}).number(), lines[row].second) << count;
    }
  }
}

}  // namespace
}  // namespace qalt
