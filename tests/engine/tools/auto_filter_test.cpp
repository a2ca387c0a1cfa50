/*
 * Puts filter criteria on the columns of a small range and checks which data rows stay visible.
 * Fill writes the cells and sets the filter's range; Filtered sets a criterion, applies the filter
 * and returns the numbers of the visible rows as one string. Criteria stay on the sheet between
 * calls, so a later one replaces that of its own column and adds to those of others.
 */
#include "engine/tools/auto_filter.h"

#include "support/workbook_test.h"

namespace qalt {
namespace {

using enum FilterOperator;

class AutoFilterTest : public WorkbookTest {
 protected:
  // Column B under a header in row 2. Column C numbers the data rows from 1.
  static void Fill(std::initializer_list<const char*> values) {
    int count = 0;
    for (const char* value : values) {
      ++count;
      PutRows("B" + std::to_string(count + 2), {{value, std::to_string(count)}});
    }
    Recalculate();
    // Rows and columns count from 0 here: six values fill B3 to B8, so the range runs from row 1,
    // the header, to row 7.
    sheet().auto_filter.SetRange({1, 1, count + 1, 2});
  }

  // The numbers of the data rows that show.
  static std::string Showing() {
    std::string numbers;
    for (int row = 2; row <= sheet().auto_filter.range.last_row; ++row) {
      if (!sheet().IsRowHidden(row)) numbers += std::to_string(row - 1);
    }
    return numbers;
  }

  static std::string Filtered(const FilterCriterion& criterion, int column = 1) {
    sheet().auto_filter.SetCriterion(column, criterion);
    sheet().ApplyAutoFilter();
    return Showing();
  }

  static FilterCriterion Custom(FilterCondition first, FilterCondition second = {},
                                bool needs_both = true) {
    return {.kind = FilterKind::Custom,
            .first = std::move(first),
            .second = std::move(second),
            .needs_both = needs_both};
  }
};

TEST_F(AutoFilterTest, KeepsTheTopOrBottomRows) {
  Fill({"5", "9", "", "=3*3", "1", "7"});
  constexpr FilterKind kind = FilterKind::TopOrBottom;
  EXPECT_EQ(Filtered({kind, 3, true}), "246");
  // Rows 2 and 4 both hold 9, and the later one takes the single place.
  EXPECT_EQ(Filtered({kind, 1, true}), "4");
  EXPECT_EQ(Filtered({kind, 2, false}), "15");
  EXPECT_EQ(Filtered({kind, 5, true}), "12456");
  EXPECT_EQ(Filtered({kind, 5, false}), "12456");
  // Ten is more than the five numbers there are, and then the blank row 3 shows too.
  EXPECT_EQ(Filtered({kind, 10, true}), "123456");
  EXPECT_EQ(Filtered({FilterKind::Blanks}), "3");
  EXPECT_EQ(Filtered({FilterKind::NonBlanks}), "12456");
}

TEST_F(AutoFilterTest, ComparesValues) {
  Fill({"7", "-1", "3", "Pear", "5"});
  // Pear passes as greater than 5, since text ranks above numbers.
  EXPECT_EQ(Filtered(Custom({Greater, u"5"}, {Less, u"0"}, false)), "124");
  EXPECT_EQ(Filtered(Custom({Greater, u"5"}, {Less, u"0"})), "");
  EXPECT_EQ(Filtered(Custom({GreaterOrEqual, u"3"}, {LessOrEqual, u"5"})), "35");
  // The empty second condition lets nothing through, though either condition would do.
  EXPECT_EQ(Filtered(Custom({Equal, u"pEAR"}, {}, false)), "4");
  EXPECT_EQ(Filtered(Custom({NotEqual, u"=3"})), "1245");
  EXPECT_EQ(Filtered(Custom({Equal, u"=pear"})), "4");
  EXPECT_EQ(Filtered(Custom({Equal, u"= 5"}, {BeginsWith, u"=pe"}, false)), "45");
  // What follows the equals sign is compared, not calculated, so the 3 in row 3 stays hidden.
  EXPECT_EQ(Filtered(Custom({Equal, u"=1+2"})), "");
}

TEST_F(AutoFilterTest, ComparesDisplayedTextsWithoutCase) {
  Fill({"abab", "cAb", "aba", "b", ""});
  EXPECT_EQ(Filtered(Custom({EndsWith, u"ab"})), "12");
  EXPECT_EQ(Filtered(Custom({NotEndsWith, u"ab"})), "345");
  EXPECT_EQ(Filtered(Custom({BeginsWith, u"AB"})), "13");
  EXPECT_EQ(Filtered(Custom({NotBeginsWith, u"AB"}, {Contains, u"b"})), "24");
  EXPECT_EQ(Filtered(Custom({NotContains, u"ba"})), "245");
}

TEST_F(AutoFilterTest, ColumnsAddUpAndRemovingShowsEveryRow) {
  Fill({"x", "", "x", "x"});
  sheet().SetRowHidden(2, true);
  // Applying the filter shows data row 1 again, which was hidden by hand.
  EXPECT_EQ(Filtered({FilterKind::NonBlanks}), "134");
  EXPECT_EQ(Filtered(Custom({Less, u"4"}), 2), "13");
  sheet().RemoveAutoFilter();
  EXPECT_EQ(Showing(), "1234");
  EXPECT_TRUE(sheet().auto_filter.criteria.empty());
}

}  // namespace
}  // namespace qalt
