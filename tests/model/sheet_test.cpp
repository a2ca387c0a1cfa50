/*
 * Checks how a sheet stores cells, formats and column widths, how iterators walk them, and how
 * values sort. The tests fill the sheet, and the lookups and walks then tell apart cells never
 * stored, cells with only a format and cells with a value. Texts live in a pool, so a value that
 * cannot be stored has to give its slot back.
 */
#include "model/grid/range_iterator.h"
#include "model/recalc_list.h"
#include "platform/heap.h"
#include "support/workbook_test.h"

namespace qalt {
namespace {

using SheetTest = WorkbookTest;

// Takes the iterator by value, so the caller's position stays where it was.
std::string Walk(RangeIterator cells, const Cell* (RangeIterator::*step)()) {
  std::string visited;
  while ((cells.*step)()) visited += Narrow(CellToText(cells.position())) + " ";
  return visited;
}

TEST_F(SheetTest, StoresOnlyWhatHasContent) {
  sheet().SetCell(At("B7"), {}, kNoFormat);
  EXPECT_FALSE(sheet().HasRow(6));
  Put("K7", "1");
  Put("E7", "2");
  sheet().SetCell(At("C20"), {}, 3);
  EXPECT_EQ(sheet().CellAt(At("C7")), nullptr);
  // F7 lies between the stored E7 and K7 and exists as a filler, while C7 before them does not.
  EXPECT_EQ(sheet().CellAt(At("F7"))->format, kNoFormat);
  // Row index 19 holds only a format, which does not count here but does for LastUsedColumnInRow.
  EXPECT_EQ(sheet().LastUsedRow(), 6);
  EXPECT_EQ(sheet().LastUsedRow(0), -1);
  EXPECT_EQ(sheet().LastValueColumn(), 10);
  EXPECT_EQ(sheet().LastUsedColumnInRow(19), 2);
  EXPECT_EQ(sheet().NextStoredRow(19), kRowCount);
  EXPECT_EQ(sheet().PrevStoredRow(6), -1);
}

TEST_F(SheetTest, AValueThatCannotBeStoredIsReleased) {
  sheet().SetCell({kRowCount, 0}, OwnedValue::Text(u"off the sheet"), 0);
  // Made before allocations start to fail, as the text needs memory itself.
  OwnedValue text = OwnedValue::Text(u"no memory");
  const platform::ScopedAllocationFailure failure;
  sheet().SetCell(At("A1"), std::move(text), 0);
  EXPECT_TRUE(ErrorStatus::IsOutOfMemory());
  EXPECT_EQ(StringPool().used_count(), 0);
}

TEST_F(SheetTest, ACellWithoutAFormatTakesItsRowsThenItsColumns) {
  sheet().columns.SetStyle(0, 0, 4);
  sheet().GetOrCreateRow(1)->format = 5;
  Put("B2", "x");
  sheet().SetCellStyleIndex(At("B2"), 0);
  EXPECT_EQ(sheet().EffectiveStyleIndex(At("A1")), 4);
  EXPECT_EQ(sheet().EffectiveStyleIndex(At("A2")), 5);
  // Format 0 does not count as the cell's own, so the row's 5 shows. For A2 the row also goes
  // before the column.
  EXPECT_EQ(sheet().EffectiveStyleIndex(At("B2")), 5);
  EXPECT_EQ(sheet().GetCellValueAndStyle(At("B2")).format, 0);
}

TEST_F(SheetTest, ColumnsKeepTheirWidthWhileHiddenAndComeInRuns) {
  ColumnInfoTable& columns = sheet().columns;
  columns.SetWidth(1, 5, 3000);
  // Back at the default width, column 4 belongs to no run and splits 1 to 5 into 1 to 3 and 5.
  // Width 0 below hides column 5 but keeps its 3000.
  columns.SetWidth(4, 4, kDefaultColumnWidth);
  columns.SetWidth(5, 5, 0);
  EXPECT_EQ(columns.VisibleWidth(5), 0);
  EXPECT_EQ(columns.Width(5), 3000);
  EXPECT_EQ(std::pair(columns.NextRun(0)->first, columns.NextRun(0)->last), std::pair(1, 3));
  EXPECT_EQ(columns.NextRun(4)->first, 5);
  EXPECT_FALSE(columns.NextRun(6));
}

TEST_F(SheetTest, WalksVisitStoredCellsInOrder) {
  for (const char* cell : {"A1", "B2", "C2", "A65535"}) Put(cell, "1");
  // B3 has only a format, so NextUsedCell visits it and NextCell does not. C2 lies outside the
  // area.
  sheet().SetCell(At("B3"), {}, 1);
  const RangeIterator by_rows(sheet(), Area("A1:B65536"));
  const RangeIterator by_columns(sheet(), Area("A1:B65536"), WalkOrder::ColumnMajor);
  EXPECT_EQ(Walk(by_rows, &RangeIterator::NextCell), "A1 B2 A65535 ");
  EXPECT_EQ(Walk(by_columns, &RangeIterator::NextCell), "A1 A65535 B2 ");
  EXPECT_EQ(Walk(by_rows, &RangeIterator::NextUsedCell), "A1 B2 B3 A65535 ");

  RangeIterator cells = by_rows;
  cells.SeekBefore(At("B2"));
  EXPECT_EQ(Walk(cells, &RangeIterator::NextUsedCell), "B2 B3 A65535 ");
  cells.SeekAfter(At("A3"));
  EXPECT_EQ(Walk(cells, &RangeIterator::PrevUsedCell), "B2 A1 ");
  cells = by_columns;
  cells.SeekBefore(At("A2"));
  EXPECT_EQ(Walk(cells, &RangeIterator::NextCell), "A65535 B2 ");
}

TEST_F(SheetTest, WalksCrossSheetsAndBooks) {
  Put("Sheet1!B1", "1");
  Put("Sheet3!A1", "1");
  const CellRange area = Area("A1:B2");
  // The first number is the book and the next two are the ends of the sheet run, here 2 and 0 and
  // still walked from Sheet1. Sheet index 3 does not exist, so the next walk is empty.
  EXPECT_EQ(Walk(RangeIterator::InitFromArea3D({0, 2, 0, area}), &RangeIterator::NextCell),
            "B1 A1 ");
  EXPECT_EQ(Walk(RangeIterator::InitFromArea3D({0, 0, 3, area}), &RangeIterator::NextCell), "");
  // A book that cannot be read has !!NA everywhere, which one visit stands for.
  book().external_books.FindOrAdd({}, u"missing.qx")->AddSheet(u"Data");
  RangeIterator missing = RangeIterator::InitFromArea3D({1, 0, 0, area});
  const Cell* everywhere = missing.NextCell();
  ASSERT_TRUE(everywhere);
  EXPECT_EQ(everywhere->value.error(), ErrorValue::NA);
  EXPECT_EQ(missing.repeats(), 4);
  EXPECT_FALSE(missing.NextCell());
}

TEST_F(SheetTest, ValuesSortByKindThenByContent) {
  // The array is in the expected order, so comparing addresses gives the expected result for each
  // pair. Kinds go first: the date 1 follows the number 3, and empty comes last.
  const OwnedValue ascending[] = {CellValue::Number(-1),
                                  CellValue::Number(3),
                                  CellValue::DateTime(1),
                                  OwnedValue::Text(u"apple"),
                                  OwnedValue::Text(u"Bean"),
                                  CellValue::Logical(false),
                                  CellValue::Logical(true),
                                  CellValue::Error(ErrorValue::Null),
                                  CellValue::Error(ErrorValue::NA),
                                  {}};
  for (const OwnedValue& a : ascending) {
    for (const OwnedValue& b : ascending) EXPECT_EQ(CompareValues(*a, *b) <=> 0, &a <=> &b);
  }
  EXPECT_GT(CompareValues(*ascending[3], *ascending[4], {.case_sensitive = true}), 0);
  EXPECT_EQ(CompareValues(*ascending[3], *OwnedValue::Text(u"A*e"), {.wildcard = true}), 0);
}

}  // namespace
}  // namespace qalt
