/*
 * Groups, folds and clears rows and columns and lets AutoOutline derive groups from formulas. Most
 * checks compare strings built by Levels, one character for each line, so "01.10" means that the
 * third line is hidden and that the second and fourth are at level 1.
 */
#include <gmock/gmock.h>

#include "support/app_test.h"

namespace qalt {
namespace {

using testing::ElementsAre;

class OutlineTest : public AppTest {
 protected:
  // A digit for each line, or a dot for a hidden one.
  static std::string Levels(Axis axis, int count) {
    std::string levels;
    for (int line = 0; line < count; ++line) {
      levels += ActiveSheet().IsLineHidden(axis, line)
                    ? "."
                    : std::to_string(ActiveSheet().OutlineLevel(axis, line));
    }
    return levels;
  }
};

TEST_F(OutlineTest, GroupsFoldAndClear) {
  // A2:IV4 spans whole rows and is grouped at once. B3:C3 does not, so a dialog asks for the axis:
  // the first time rows are accepted, the second time columns are chosen.
  Play({"select A2:IV4", Command::Group, "select B3:C3", Command::Group, "key SoftLeft",
        Command::Group, "key Down Space SoftLeft"});
  EXPECT_EQ(Levels(Axis::Rows, 5) + " " + Levels(Axis::Columns, 4), "01210 0110");
  Play({"select A4", Command::HideDetail});
  EXPECT_EQ(Levels(Axis::Rows, 5), "01.10");
  Play({"select A5", Command::ShowDetail, "select A1:IV3", Command::Ungroup});
  // Ungrouping rows 1 to 3 takes one level from each that has one: 01210 becomes 00110.
  EXPECT_EQ(Levels(Axis::Rows, 5), "00110");
  Play({"select A1", Command::ClearOutline});
  EXPECT_EQ(ActiveSheet().outline_depth, PerAxis<int>());
}

TEST_F(OutlineTest, AutoFollowsTheFormulas) {
  TestDocument::PutRows(
      "A1", {{"1"}, {"2"}, {"=Sum(A1:A2)"}, {"3"}, {"=A4+Sheet2!A6"}, {"x"}, {"=A3+A5"}});
  Play({"select A1", Command::AutoOutline, "select A7", Command::AutoOutline});
  // A7 reads rows 3 and 5, which get level 1, and these read rows 1, 2 and 4, which get level 2.
  // Row 6 is read only as a cell of another sheet, so it stays at 0.
  EXPECT_EQ(Levels(Axis::Rows, 7), "2212100");

  TestDocument::PutRows("B9", {{"1", "=B9", "=C9+B9+D9"}});
  Play({"select D9", Command::AutoOutline, "answer no", "select A7", Command::AutoOutline});
  EXPECT_EQ(Levels(Axis::Columns, 4), "0110");
  EXPECT_THAT(TakeBoxes(), ElementsAre("Cannot create an outline.", "Modify existing outline?"));
}

TEST_F(OutlineTest, AutoEndsOnLongChainsOfSharedPrecedents) {
  constexpr int kRows = 30000;
  TestDocument::Put("A3", "=A1+A2+Sum($A$1:A2)");
  for (int row = 3; row < kRows; ++row) {
    // Each formula reads the two rows above it and the whole column from A1, so the number of
    // chains explodes and following each one would never end.
    ActiveSheet().SetCell({row, 0}, ActiveSheet().GetCell(At("A3")).value, 0);
  }
  Play({"select A30000", Command::AutoOutline});
  EXPECT_EQ(ActiveSheet().RowOutlineLevel(kRows - 2), 1);
  // The first row lies thousands of steps deep, but its level stops at the maximum.
  EXPECT_EQ(ActiveSheet().RowOutlineLevel(0), kMaxOutlineLevel);
}

}  // namespace
}  // namespace qalt
