/*
 * Runs fills, series, rule copies and tiled pastes on a small sheet and compares the sources of
 * the cells afterwards. Edit carries out a primitive on a selection, while the series and tiling
 * tests call their functions directly. Validation rules form an ordered list in which a later rule
 * lies over an earlier one, so the tests check the order as well as the areas.
 */
#include "engine/edit/fill.h"

#include "model/operations/custom_lists.h"
#include "support/edit_test.h"

namespace qalt {
namespace {

class FillTest : public EditTest {
 protected:
  // Adds the rule at the end of the list, on top of those already there.
  static void AddRule(std::string_view area, std::u16string_view title) {
    ValidationList& rules = sheet().validations;
    rules.Add({.input_title = std::u16string(title)}, Area(area), rules.size());
  }
  static Texts Rules() {
    Texts rules;
    for (const auto& [rule, area] : sheet().validations) {
      rules.push_back(Narrow(rule->input_title + u" " + area.ToText()));
    }
    return rules;
  }
};

TEST_F(FillTest, CopiesFormulasAndContinuesListsOnlyWhenAsked) {
  LoadDefaultCustomLists(ui.custom_lists);
  PutRows("A1", {{"NOV"}, {"=A1&$A$1"}});
  // The flag asks for lists to be continued. NOV matches its list in spite of its capitals, and
  // the list starts again after Dec. In row 2 the relative A1 moves along with the copy while $A$1
  // stays.
  Edit("A1:C2", Primitive::FillRight, {true});
  EXPECT_EQ(Sources("B1:C2"), (Texts{"Dec", "Jan", "=B1&$A$1", "=C1&$A$1"}));
  Edit("A1:A3", Primitive::FillDown, {false});
  EXPECT_EQ(Sources("A1:A3"), (Texts{"NOV", "NOV", "NOV"}));
}

TEST_F(FillTest, ACopyThatWouldReadPastTheEdgeReadsADeletedReference) {
  Put("A1", "=IV1+A65536+$A$1");
  Edit("A1:B1", Primitive::FillRight, {false});
  Edit("A1:A2", Primitive::FillDown, {false});
  // Each copy loses just the reference that crosses the edge: one column to the right of IV there
  // is nothing, and one row below 65536 there is nothing. The other references move or stay as
  // usual.
  EXPECT_EQ(Sources("A1:B2"),
            (Texts{"=IV1+A65536+$A$1", "=!!Ref+B65536+$A$1", "=IV2+!!Ref+$A$1", ""}));
  EXPECT_EQ(Shown("B1"), "!!Ref");
}

TEST_F(FillTest, ABlankFormatsWholeColumnsInsteadOfEveryCell) {
  Put("A3", "gone");
  Format("A1", Bold());
  Edit("A1:IV65536", Primitive::FillDown, {false});
  EXPECT_EQ(Source("A3"), "");
  EXPECT_TRUE(IsBold("A3") && IsBold("A60000"));
  // Row 3 is the last one that ever held a cell, so the fill over 65536 rows created no new ones.
  EXPECT_EQ(sheet().LastRowIndex(), 2);
}

TEST_F(FillTest, SeriesRunUpAndDownToTheirStops) {
  using enum SeriesType;
  using enum DateUnit;
  const struct {
    std::string start;
    SeriesType type;
    DateUnit unit;
    double step;
    std::optional<double> stop;
    Texts next;
  } cases[] = {
      {"1", Linear, Day, 2, 4, {"3", "", "old"}},
      {"10", Linear, Day, -2, 6, {"8", "6", ""}},
      {"0", Linear, Day, 0.1, 0.3, {"0.1", "0.2", "0.3"}},
      {"=2*4", Growth, Day, 0.5, 2, {"4", "2", ""}},
      {"-1", Growth, Day, 3, -9, {"-3", "-9", ""}},
      {"1e308", Growth, Day, 10, {}, {"", "old", "old"}},
      {"text", Linear, Day, 1, {}, {"", "old", "old"}},
      {"1/31/24", Date, Month, 1, {}, {"2/29/24", "3/31/24", "4/30/24"}},
      {"1/31/24", Date, Month, -2, {}, {"11/30/23", "9/30/23", "7/31/23"}},
      {"2/29/24", Date, Year, -2, {}, {"2/28/22", "2/29/20", "2/28/18"}},
      {"1/4/24", Date, Weekday, 1, {}, {"1/5/24", "1/8/24", "1/9/24"}},
      {"1/9/24", Date, Weekday, -1, {}, {"1/8/24", "1/5/24", "1/4/24"}},
      {"12/30/9999", Date, Day, 1, {}, {"12/31/99", "", "old"}},
  };
  for (const auto& [start, type, unit, step, stop, next] : cases) {
    PutRows("A1", {{start, "old", "old", "old"}});
    // The series starts from a value, so =2*4 has to be calculated to 8 first.
    Recalculate();
    Select("A1:D1");
    FillSelectionWithSeries({FillDirection::Right, type, unit, step, stop});
    EXPECT_EQ(Sources("B1:D1"), next) << start;
  }
}

TEST_F(FillTest, RulesFollowAFill) {
  AddRule("A1:B1", u"x");
  AddRule("B1:C1", u"y");
  AddRule("A3", u"old");
  // Row 1 supplies the rules for the rows below. B1 has both and y lies on top, the old rule in A3
  // gives way to x, and column D has none to hand down.
  Edit("A1:D4", Primitive::ExtendValidationDown);
  for (const auto& [cell, title] : {std::pair{"A3", u"x"}, {"B4", u"y"}, {"C2", u"y"}}) {
    EXPECT_TRUE(sheet().validations.RuleForCell(At(cell))->input_title == title) << cell;
  }
  EXPECT_FALSE(sheet().validations.RuleForCell(At("D2")));
}

TEST_F(FillTest, ClearingPartOfARuleLeavesThoseLaidOverIt) {
  AddRule("A1:C3", u"under");
  AddRule("A3", u"over");
  Edit("B2", Primitive::Clear, {static_cast<int>(ClearWhat::Validation)});
  // Taking B2 out of A1:C3 leaves the rows above and below whole and a piece on either side. The
  // pieces keep the place of the old rule in the list, so "over" still decides for A3.
  EXPECT_EQ(Rules(), (Texts{"under A1:C1", "under A3:C3", "under A2", "under C2", "over A3"}));
}

TEST_F(FillTest, TilingRepeatsCellsRulesAndMergedAreas) {
  PutRows("D1", {{"=D5", "b"}});
  AddRule("D1:E1", u"x");
  // The target is five columns wide and the source two, so the last copy is cut to its first
  // column, H. The target also covers the source itself, whose rule must come out as one area and
  // not as many.
  sheet().PasteTiled(Area("D1:E1"), Area("D1:H2"), At("D1"));
  EXPECT_EQ(Sources("D2:H2"), (Texts{"=D6", "b", "=F6", "b", "=H6"}));
  EXPECT_EQ(Rules(), (Texts{"x D1:H2"}));

  sheet().MergeArea(Area("B9:C9"));
  sheet().PasteTiled(Area("B9:C9"), Area("B9:G9"), At("B9"));
  EXPECT_EQ(sheet().merged_areas.size(), 3);
  EXPECT_EQ(sheet().merged_areas.back(), Area("F9:G9"));
}

TEST_F(FillTest, CustomListsSurviveTheirStoredForm) {
  // A comma ends an item and a semicolon ends a list. "unended" has no comma, so it isn't found as
  // an item but survives in the stored text; "ignored," has no semicolon and is dropped.
  SplitCustomLists(ui.custom_lists, u"a,b,;c,unended;ignored,");
  EXPECT_TRUE(FindInCustomLists(ui.custom_lists, u"C"));
  EXPECT_FALSE(FindInCustomLists(ui.custom_lists, u"unended"));
  EXPECT_EQ(Narrow(JoinCustomLists(ui.custom_lists, 100)), "a,b,;c,unended;");
  // The full text is 15 characters long and doesn't fit this limit, so the last list is left out
  // whole, not cut in the middle.
  EXPECT_EQ(Narrow(JoinCustomLists(ui.custom_lists, 15)), "a,b,;");
}

}  // namespace
}  // namespace qalt
