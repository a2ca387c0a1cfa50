/*
 * Runs edits on a small sheet and reads the formulas back as text, to check that inserting,
 * deleting and pasting keep references on the cells they meant. A test fills cells, applies the
 * edit and compares what the sheet then holds; the last one edits nothing and checks how the edges
 * of filled runs are found. Row and column numbers count from zero, addresses in strings from one.
 */
#include "engine/edit/structure.h"

#include "support/edit_test.h"

namespace qalt {
namespace {

using StructureTest = EditTest;

TEST_F(StructureTest, ReferencesFollowTheirCells) {
  // The formula starts in E10 and is read again at moved_to. IV and 65536 are the last column and
  // row: inserting at G pushes IV1 off the sheet, which leaves !!Ref, and deleting the 249 columns
  // G to IU brings IV1 to G1.
  const struct {
    void (*edit)(const CellRange&, Axis);
    Axis axis;
    std::string block, formula, moved_to, rewritten;
  } cases[] = {
      {InsertCells, Axis::Rows, "A5:A6", "=A4+A5+Sum(A1:A10)", "E12", "=A4+A7+Sum(A1:A12)"},
      {InsertCells, Axis::Rows, "A5", "=E9+$A$1+A$9+Sheet2!A9", "E11", "=E10+$A$1+A$10+Sheet2!A9"},
      {InsertCells, Axis::Columns, "G1", "=IV1+IU1", "E10", "=!!Ref+IV1"},
      {InsertCells, Axis::Rows, "A40001:A65536", "=A40001+A40000", "E10", "=!!Ref+A40000"},
      {DeleteCells, Axis::Rows, "A5", "=A5+A6+Sum(A1:A10)", "E9", "=!!Ref+A5+Sum(A1:A9)"},
      {DeleteCells, Axis::Rows, "A5", "=Sum(A5:A6)", "E9", "=Sum(!!Ref)"},
      {DeleteCells, Axis::Rows, "A20:A65536", "=A20+A65536+A19", "E10", "=!!Ref+!!Ref+A19"},
      {DeleteCells, Axis::Columns, "G1:IU1", "=IU1+IV1", "E10", "=!!Ref+G1"},
      {DeleteCells, Axis::Columns, "A1:B1", "=Sheet1!$C$1", "C10", "=Sheet1!$A$1"},
  };
  for (const auto& [edit, axis, block, formula, moved_to, rewritten] : cases) {
    NewWorkbook();
    Put("E10", formula);
    edit(Area(block), axis);
    EXPECT_EQ(Source(moved_to), rewritten) << formula;
  }
}

TEST_F(StructureTest, AnAreaCutDownToOneCellIsMergedNoLonger) {
  sheet().MergeArea(Area("A1:B1"));
  DeleteCells(Area("B1"), Axis::Columns);
  EXPECT_TRUE(sheet().merged_areas.empty());
}

TEST_F(StructureTest, RewritingOneCopyOfAFormulaLeavesTheOthers) {
  Put("B1", "=A2");
  // The fill gives B2 =A3, B3 =A4 and B4 =A5. The new row 3 raises those references by one, yet B1
  // must keep =A2.
  Edit("B1:B4", Primitive::FillDown, {false});
  InsertCells(Area("A3"), Axis::Rows);
  EXPECT_EQ(Sources("B1:B5"), (Texts{"=A2", "=A4", "", "=A5", "=A6"}));
}

TEST_F(StructureTest, InsertedLinesLookLikeTheOneBefore) {
  sheet().SetRowHeight(1, 400, /*custom=*/true);
  sheet().columns.SetWidth(1, 2, 999);
  sheet().MergeArea(Area("E5:F6"));
  InsertCells(Area("A3:A4"), Axis::Rows);
  InsertCells(Area("C1"), Axis::Columns);
  // Index 3 is the second new row; index 4 is the old third row, moved down.
  EXPECT_EQ(sheet().RowHeightTwips(3), 400);
  EXPECT_EQ(sheet().RowHeightTwips(4), kDefaultRowHeight);
  EXPECT_EQ(sheet().columns.Width(3), 999);
  EXPECT_EQ(sheet().merged_areas[0], Area("F7:G8"));
}

TEST_F(StructureTest, ACutBlockTakesItsReferencesAlong) {
  Put("F1", "=B1+D1");
  Put("B1", "=F9");  // Typed into the emptied source.
  // As pasting "=A2+B1" from B2 stores it.
  Put("D2", "=C2+D1");
  // The block lands on D1:D2. F1's reference to B1 follows it to D1, while its reference to the
  // overwritten D1 becomes !!Ref.
  AdjustReferencesForPaste(ReferenceArea::OnSheet(0, Area("D1")),
                           ReferenceArea::OnSheet(0, Area("B1:B2")));
  EXPECT_EQ((Texts{Source("F1"), Source("D2"), Source("B1")}),
            (Texts{"=D1+!!Ref", "=A2+D1", "=F9"}));
  EXPECT_EQ(sheet().CellAt(At("B1"))->value.formula()->origin.position(), At("B1"));
}

TEST_F(StructureTest, JumpsStopAtTheEdgesOfRuns) {
  for (const char* cell : {"C3", "C4", "C5", "C9", "E4", "B5"}) Put(cell, "1");
  EXPECT_EQ(sheet().NextBoundaryDown(At("C3")), 4);
  EXPECT_EQ(sheet().NextBoundaryDown(At("C5")), 8);
  EXPECT_EQ(sheet().NextBoundaryDown(At("C9")), kLastRow);
  EXPECT_EQ(sheet().NextBoundaryUp(At("C60000")), 8);
  EXPECT_EQ(sheet().NextBoundaryUp(At("C5")), 2);
  EXPECT_EQ(sheet().NextBoundaryRight(At("C4")), 4);
  EXPECT_EQ(sheet().NextBoundaryRight(At("A1")), kLastColumn);
  EXPECT_EQ(sheet().NextBoundaryLeft(At("C5")), 1);
  EXPECT_EQ(sheet().NextBoundaryLeft(At("B5")), 0);
  // E4 joins across the empty D4, but C9 lies beyond three empty rows and stays out.
  EXPECT_EQ(sheet().GetCurrentRegion(At("C4")), Area("B3:E5"));
  EXPECT_FALSE(sheet().GetCurrentRegion(At("C7")));
}

}  // namespace
}  // namespace qalt
