/*
 * Checks the list that assigns validation rules to areas. Areas may overlap and the later entry
 * wins, so cutting, joining and shifting have to keep the order as well as the areas.
 */
#include "model/rules/validation.h"
#include "support/workbook_test.h"

namespace qalt {
namespace {

class ValidationListTest : public WorkbookTest {
 protected:
  // A rule is known by its input message.
  void Add(std::string_view name, std::string_view area) {
    // Goes in at the end, over the earlier rules.
    list.Add({.input_message = Wide(name)}, Area(area), list.size());
  }
  std::string Items() const {
    std::u16string text;
    for (const ValidationArea& item : list) {
      text += item.rule->input_message + u'=' + item.area.ToText() + u' ';
    }
    return Narrow(text);
  }

  ValidationList list;
};

TEST_F(ValidationListTest, AHoleLeavesPiecesThatStayUnderLaterRules) {
  Add("a", "A1:E5");
  Add("b", "A1:A1");
  Add("c", "C3:C3");
  // The hole splits a into the parts above, below, left and right of it, which share one rule and
  // stay before b.
  list.RemoveRange(Area("B2:C3"));
  EXPECT_EQ(Items(), "a=A1:E1 a=A4:E5 a=A2:A3 a=D2:E3 b=A1 ");
  EXPECT_EQ(list[0].rule, list[3].rule);
  EXPECT_EQ(list.RuleForCell(At("A1"))->input_message, u"b");
  EXPECT_FALSE(list.HasInputMessage(At("C3")));
}

TEST_F(ValidationListTest, NeighboursJoinUnlessACellWouldChangeItsRule) {
  for (const char* area : {"A1:A1", "A3:A3", "A2:A2"}) Add("a", area);
  Add("b", "B1:B3");
  Add("a", "B1:B3");
  // The second a stays apart although it touches A1:A3: joined to it, B1:B3 would come under b.
  list.MergeAdjacent(list.size());
  EXPECT_EQ(Items(), "a=A1:A3 b=B1:B3 a=B1:B3 ");
}

TEST_F(ValidationListTest, AreasFollowTheirCells) {
  Add("a", "A2:A3");
  Add("b", "B3:B9");
  Add("c", "C65536:C65536");
  // Row 65536 is the last, so c is pushed out.
  list.ShiftForInsert(CellRange::WholeLines(Axis::Rows, 0, 0), Axis::Rows);
  EXPECT_EQ(Items(), "a=A3:A4 b=B4:B10 ");
  // Indexes 2 and 3 are rows 3 and 4: a goes, and b loses one of its seven rows.
  list.ShiftForDelete(CellRange::WholeLines(Axis::Rows, 2, 3), Axis::Rows);
  EXPECT_EQ(Items(), "b=B3:B8 ");
}

}  // namespace
}  // namespace qalt
