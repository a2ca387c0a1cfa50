/*
 * Plays the filter, validation and goal seeking commands through their dialogs with keys alone,
 * then checks the cells, the visible rows and the message boxes. A dialog that refuses an entry
 * stays open, so several scripts enter something wrong first and mend it in the same dialog. The
 * expected boxes therefore list the refusals in the order of the script. Checks that join two
 * cells into one string test both at once.
 */
#include "resources/dialogs/data.h"

#include <gmock/gmock.h>

#include "support/app_test.h"
#include "support/document_snapshot.h"

namespace qalt {
namespace {

using testing::ElementsAre;

class DataTest : public AppTest {
 protected:
  // Starts at row index 1 to leave out the header. The text of a visible row is followed by a
  // space, so 5 alone gives "5 ".
  static std::string VisibleValues() {
    std::string values;
    for (int row = 1; row <= ActiveSheet().LastUsedRow(); ++row) {
      if (!ActiveSheet().IsRowHidden(row))
        values += Narrow(ActiveSheet().GetCellText({row, 0})) + " ";
    }
    return values;
  }

  // Expects a range without a rule, from whose type three steps to the right lead to the list.
  void SetList(const std::string& range, const std::string& source) {
    Play({"select " + range, Command::Validation, Focus(CriteriaControl::Type),
          "key Right Right Right", Focus(CriteriaControl::First), "type " + source,
          "key SoftLeft"});
  }
};

TEST_F(DataTest, TheFilterIsSetFromItsHeaderAndRemovedAgain) {
  Play({Command::Filter});
  EXPECT_THAT(TakeBoxes(), ElementsAre(testing::StartsWith("No data were found.")));

  TestDocument::PutRows("A1", {{"Item"}, {"5"}, {"150"}, {"nut"}, {"7"}});
  Play({"select A3", Command::Filter, "select A1", "key Enter Right", Focus(FilterControl::Count),
        "type -5", Focus(FilterControl::Direction), "key Right SoftLeft"});
  EXPECT_EQ(VisibleValues(), "5 ");

  Play({"key Enter Right Right Right", Focus(FilterControl::FirstText), "type 7",
        Focus(FilterControl::Or), "key Space", Focus(FilterControl::SecondOperator),
        "key Left Left", Focus(FilterControl::SecondText), "type U", "key SoftLeft"});
  // 7 matches the first condition and "nut" the second, since "contains" finds U whatever its
  // case. 5 and 150 match neither and are hidden.
  EXPECT_EQ(VisibleValues(), "nut 7 ");
  Play({"key Enter", [] { EXPECT_EQ(Text(FilterControl::SecondOperator), "contains"); },
        "key Escape", Command::Filter});
  EXPECT_EQ(VisibleValues(), "5 150 nut 7 ");
}

TEST_F(DataTest, ARuleComesFromAllThreePagesAndBackIntoThem) {
  Play({"select A1:A3", Command::Validation, Focus(CriteriaControl::Type), "key Right",
        Focus(CriteriaControl::First), "type 1", "key Ctrl+Tab", Focus(MessageControl::Title),
        "type Careful", Focus(MessageControl::Message), "type 1 to 10", "key SoftLeft",
        Focus(CriteriaControl::Second), "type 10", "key SoftLeft", "enter A2 11", "enter A3 10"});
  // The first OK fails because the second bound is still empty, and the dialog stays open for it.
  // Then 11 is refused with the rule's own message, while 10, the bound itself, is taken.
  EXPECT_THAT(TakeBoxes(), ElementsAre("Unexpected end of formula", "1 to 10"));
  EXPECT_EQ(Shown("A2") + Shown("A3"), "10");

  Play({"select A1", Command::Validation, [] { EXPECT_EQ(Text(CriteriaControl::Second), "=10"); },
        Focus(CriteriaControl::Operator), "key Right Right Right Right",
        [] { EXPECT_FALSE(Control(CriteriaControl::Second).visible); },
        Focus(CriteriaControl::ApplyToAll), "key Space SoftLeft", "enter A2 11"});
  // The rule was changed from A1 alone. That A2 now takes 11, which it had refused, shows that the
  // change reached the other cells with the same rule.
  EXPECT_EQ(Shown("A2"), "11");
}

TEST_F(DataTest, ACellOffersItsListUnlessItIsLocked) {
  TestDocument::PutRows("C1", {{"north"}, {"south"}});
  // The spaces around the commas are not part of the items: the list opens at the cell's value,
  // green, and one Down leads to blue.
  SetList("A1", "red, green ,blue");
  // The empty cells below C2 add no items, so End lands on south.
  SetList("A2", "=$C$1:$C$65536");
  // A2 opens its list with no item selected, and OK then does nothing.
  Play({"enter A1 green", "select A1", "key Enter Down Enter", "select A2",
        "key Enter Enter End Enter"});
  EXPECT_EQ(Shown("A1") + Shown("A2"), "bluesouth");

  ActiveSheet().is_protected = true;
  Play({"key Enter"});
  EXPECT_THAT(TakeBoxes(), ElementsAre("Locked cell"));
}

TEST_F(DataTest, GoalSeekIsOneStep) {
  Play({"enter A1 2", "enter B1 =A1*A1", "select B1", Command::GoalSeek,
        Focus(GoalSeekControl::Target), "type 81", Focus(GoalSeekControl::ChangingCell),
        "type Sheet1!A1", "key SoftLeft", "type A1", "key SoftLeft"});
  // A changing cell written with its sheet is refused first; plain A1 then leads to 9, as 9*9 is
  // 81.
  EXPECT_THAT(TakeBoxes(), ElementsAre("Unexpected token", "Goal Seeking found a solution."));
  EXPECT_EQ(Shown("A1"), "9");
  Play({Command::Undo});
  // One Undo gives back both the 2 in A1 and the 4 calculated from it.
  EXPECT_EQ(Source("A1") + Shown("B1"), "24");
}

TEST_F(DataTest, GoalSeekRefusesCellsThatItWouldSpoil) {
  Play({"enter A1 2", "enter B1 =A1*A1"});
  const std::string before = DocumentSnapshot();
  // A constant to reach, then a formula to change: the set cell itself.
  Play({"select A1", Command::GoalSeek, Focus(GoalSeekControl::Target), "type 9",
        Focus(GoalSeekControl::ChangingCell), "type B1", "key SoftLeft", "type B1", "key SoftLeft",
        [&] {
          // The set cell has been mended to B1 by now, and B1 as the changing cell has just been
          // refused. The focus waits in that field and the document is untouched.
          EXPECT_EQ(Top().focus, platform::Id(GoalSeekControl::ChangingCell));
          EXPECT_EQ(DocumentSnapshot(), before);
        },
        "type A1", "key SoftLeft"});
  EXPECT_THAT(TakeBoxes(), ElementsAre("The set cell must hold a formula.",
                                       "The cell to change must hold no formula.",
                                       "Goal Seeking found a solution."));
  // The third try reaches 9 with 3 in A1, and the formula has survived.
  EXPECT_EQ(Shown("A1") + Source("B1"), "3=A1*A1");
}

}  // namespace
}  // namespace qalt
