/*
 * Checks the geometry of cell areas: how they are written as text, how inserted or deleted columns
 * move them, how a paste repeats a block, and how an area grows over merged ones.
 */
#include "model/grid/range_list.h"
#include "support/workbook_test.h"

namespace qalt {
namespace {

TEST(CellRange, Text) {
  for (const char* text : {"A1", "Z9", "AA1:AZ2", "BA1:IV65536"}) {
    EXPECT_EQ(Narrow(Area(text).ToText()), text);
  }
  EXPECT_EQ(Narrow(Area("A1:C3").ToText(Addressing::Absolute)), "$A$1:$C$3");
}

TEST(CellRange, FollowsInsertedAndDeletedColumns) {
  // Columns end at IV, so an insert cuts off what it pushes past that, and an area pushed out or
  // deleted as a whole leaves the list.
  const struct {
    std::string_view range, block, after_insert, after_delete;
  } cases[] = {
      {"C1:E1", "E1:F1", "C1:G1", "C1:D1"},       {"C1:E1", "F1:G1", "C1:E1", "C1:E1"},
      {"F1:I1", "D1:F1", "I1:L1", "D1:F1"},       {"B1:H1", "C1:D1", "B1:J1", "B1:F1"},
      {"E1:F1", "A1:B1", "G1:H1", "C1:D1"},       {"D1:F1", "D1:F1", "G1:I1", ""},
      {"IT1:IV1", "A1:A1", "IU1:IV1", "IS1:IU1"}, {"IU1:IV1", "A1:B1", "", "IS1:IT1"},
  };
  const auto text = [](const RangeList& list) {
    return list.empty() ? "" : Narrow(list[0].ToText());
  };
  for (const auto& test : cases) {
    RangeList inserted;
    inserted.Add(Area(test.range));
    RangeList deleted = inserted;
    inserted.ShiftForInsert(Area(test.block), Axis::Columns);
    deleted.ShiftForDelete(Area(test.block), Axis::Columns);
    EXPECT_EQ(text(inserted), test.after_insert) << test.range << " " << test.block;
    EXPECT_EQ(text(deleted), test.after_delete) << test.range << " " << test.block;
  }
}

TEST(CellRange, TilesOnlyWholeMultiples) {
  const CellRange block = Area("A1:B2");
  EXPECT_EQ(block.GetTiledPasteArea(Area("D1:G6")), Area("D1:G6"));
  // One column is narrower than the block and is widened to two; three columns are no multiple of
  // two and give no tiling.
  EXPECT_EQ(block.GetTiledPasteArea(Area("D1:D6")), Area("D1:E6"));
  for (const char* once : {"D1:F6", "D1", "A1:B2"}) {
    EXPECT_FALSE(block.GetTiledPasteArea(Area(once))) << once;
  }
}

TEST(CellRange, GrowsOverChainsOfMergedAreas) {
  // A1 reaches B2:C3 only through A1:B2, which comes later in the list, so one pass is not enough.
  RangeList merged;
  merged.Add(Area("B2:C3"));
  merged.Add(Area("A1:B2"));
  merged.Add(Area("E5:F6"));
  EXPECT_EQ(merged.GrowToCover(Area("A1")), Area("A1:C3"));
}

}  // namespace
}  // namespace qalt
