/*
 * Applies formats to cells, whole rows and whole columns, and checks what each cell shows, how
 * many cells and formats were created, and how sizes are fitted. A cell may take its look from its
 * column or row without being stored, so the tests use EffectiveFormat or the selection's format,
 * not stored cells. Where a selection disagrees about an attribute, the mask of GetSelectionFormat
 * leaves that attribute out.
 */
#include "engine/edit/cell_entry.h"
#include "engine/tools/auto_fit.h"
#include "support/edit_test.h"

namespace qalt {
namespace {

using FormatTest = EditTest;

TEST_F(FormatTest, CellsShareOneNewFormatAndKeepTheirOtherAttributes) {
  Format("B2", Wrapped());
  const int formats = book().cell_formats.size();
  Edit("A1:C3", Primitive::SetBold, {true});
  // Eight cells share one bold format and B2 needs a second that is both bold and wrapped, which
  // makes two for nine cells.
  EXPECT_EQ(book().cell_formats.size(), formats + 2);
  EXPECT_TRUE(sheet().SelectionIsBold());
  EXPECT_FALSE(sheet().SelectionIsItalic());
  EXPECT_TRUE(sheet().EffectiveFormat(At("B2")).wrap());
  EXPECT_FALSE(sheet().GetSelectionFormat().format_mask.Has(FormatFlag::Wrap));
  Select("A1:D3");
  EXPECT_FALSE(sheet().SelectionIsBold());
}

TEST_F(FormatTest, WholeLinesTakeTheFormatWithoutGainingCells) {
  Put("A2", "x");
  Edit("D1:D65536", Primitive::SetBold, {true});
  Edit("A5:IV6", Primitive::SetItalic, {true});
  Edit("A1:IV65536", Primitive::SetUnderline, {true});
  EXPECT_TRUE(sheet().SelectionIsUnderlined());
  EXPECT_EQ(sheet().LastRowIndex(), 5);
  EXPECT_EQ(sheet().RowCellCount(1), 1);
  // Row 5 reaches as far as D5, where italic row and bold column cross and a cell has to hold
  // both. Row 2 above keeps just its one value, and underlining the whole sheet added no cells.
  EXPECT_EQ(sheet().RowCellCount(4), 4);
  Select("D5");
  EXPECT_TRUE(sheet().SelectionIsBold() && sheet().SelectionIsItalic());
}

TEST_F(FormatTest, ARowFormatDoesNotHideAColumnThatHadItAlready) {
  Format("B1:B65536", Bold());
  Format("B1:B65536", Wrapped());
  // The column is bold already, so at B3 this changes nothing in itself. Still, the row's new
  // format would cover the column's there and lose the wrapping, unless the crossing is kept
  // apart.
  Edit("A3:IV3", Primitive::SetBold, {true});
  EXPECT_TRUE(sheet().EffectiveFormat(At("B3")).wrap());
}

TEST_F(FormatTest, ACellCanReturnToTheDefaultUnderAFormattedLine) {
  Format("B1:B65536", Bold());
  // Plain is also the look of an unformatted cell, but B2 must store it, or the bold column would
  // show through again. B3 receives the same plain look as a copy of A3.
  Edit("B2", Primitive::SetBold, {false});
  Edit("A3:B3", Primitive::FillRight, {false});
  EXPECT_FALSE(IsBold("B2") || IsBold("B3"));

  PartialFormat lock{.format_mask = {FormatFlag::Locked}};
  Format("D1:D65536", lock);
  // The column was unlocked above, so D2 has to state the default, locked, explicitly.
  lock.format.SetLocked(true);
  Format("D2", lock);
  EXPECT_TRUE(sheet().IsCellLocked(At("D2")));
  EXPECT_FALSE(sheet().IsCellLocked(At("D3")));
}

TEST_F(FormatTest, AScriptCarriesEveryAttribute) {
  PartialFormat change;
  // With both masks full, an attribute that is lost on the way shows up as a difference below.
  change.format_mask.SetAll();
  change.font_mask.SetAll();
  // 63 and 127 need six and seven bits, so a narrower field anywhere on the way would cut them.
  change.format.SetFillPattern(63).SetBorderColor(Edge::Bottom, 127).SetRotation(kStackedLetters);
  change.format.SetNumberFormat(builtin_format::Percent)
      .Set(CellFormat::kIndent, 3)
      .SetFormulaHidden(true);
  change.font = {.underline = 1, .height = 280, .color = 12, .family = 1, .face = u"Courier"};
  CodeBuffer code;
  EmitApplyFormat(code, change);
  Edit("B2", std::move(code));

  const PartialFormat applied = sheet().GetSelectionFormat();
  EXPECT_TRUE(applied.font.Equals(change.font));
  CellFormat expected = book().cell_formats[0];
  // The font index exists only once the font has been stored in the book, so it is taken from the
  // applied format before the bytes are compared. The font itself was compared above.
  expected.ApplyMasked(change.format.SetFont(applied.format.font()), change.format_mask);
  EXPECT_EQ(applied.format.bytes, expected.bytes);
  EXPECT_EQ(applied.format.GetFillPattern(), 63);
}

TEST_F(FormatTest, TheOutlineFollowsTheEdges) {
  Format("B2:D4", {.format_mask = {FormatFlag::Outline}});
  const auto lines = [](std::string_view cell) {
    std::string drawn;
    for (const Edge edge : kAllEdges)
      drawn += sheet().EffectiveFormat(At(cell)).border_style(edge) ? 'x' : '-';
    return drawn;
  };
  // Each corner draws the two edges that face outwards: B2 has one pair, D4 the opposite pair, and
  // C3 in the middle has none.
  EXPECT_EQ((Texts{lines("B2"), lines("C3"), lines("D4")}), (Texts{"x-x-", "----", "-x-x"}));
}

TEST_F(FormatTest, SizesCompareInWholePoints) {
  FontRecord font{.height = 210};
  // Heights are in twentieths of a point. 210 and 200 are both 10 whole points, so nothing
  // changes, while 270 is 13.5 points and is stored as 13, that is 260.
  EXPECT_FALSE(font.ApplyMasked({.height = 200}, {FontFlag::Size}));
  EXPECT_TRUE(font.ApplyMasked({.height = 270}, {FontFlag::Size}));
  EXPECT_EQ(font.height, 260);
}

TEST_F(FormatTest, MergingKeepsTheFirstValueAndIsReported) {
  Put("C3", "only");
  CodeBuffer code;
  // The range is the argument of the call, so it is emitted first.
  code.EmitRange(Area("B2:C3"));
  code.EmitCall(Primitive::Merge);
  Edit("B2:C3", std::move(code));
  EXPECT_EQ(Sources("B2:C3"), (Texts{"only", "", "", ""}));
  EXPECT_TRUE(sheet().GetSelectionFormat().format.merge());
  Select("A1:C3");
  EXPECT_FALSE(sheet().GetSelectionFormat().format_mask.Has(FormatFlag::Merge));
}

TEST_F(FormatTest, EachClearTakesItsOwnShare) {
  Format("D1:D65536", Bold());
  PutRows("A1", {{"1"}, {"2"}});
  Format("A1:A2", Bold());
  Edit("A1", Primitive::Clear, {static_cast<int>(ClearWhat::Formats)});
  Edit("A2", Primitive::Clear, {static_cast<int>(ClearWhat::Contents)});
  EXPECT_EQ(Sources("A1:A2"), (Texts{"1", ""}));
  EXPECT_FALSE(IsBold("A1"));
  EXPECT_TRUE(IsBold("A2"));

  // D3 must store a plain format of its own, since its column is still bold, as D4 shows.
  Edit("B2:D3", Primitive::Clear, {static_cast<int>(ClearWhat::All)});
  EXPECT_FALSE(IsBold("D3"));
  EXPECT_TRUE(IsBold("D4"));
}

TEST_F(FormatTest, RowsFitTheirFontsAndWrappedText) {
  Put("A1", "plain");
  Put("A2", "three short lines");
  Put("A3", "three short lines");
  Format("A2:A3", Wrapped());
  Format(
      "B4",
      {.format_mask = {FormatFlag::Font}, .font = {.height = 400}, .font_mask = {FontFlag::Size}});
  // A custom height belongs to the user, so fitting leaves row 3 at 300, though the same wrapped
  // text gives row 2 three lines of 210, or 630.
  sheet().SetRowHeight(2, 300, /*custom=*/true);
  Edit("A1:A5", Primitive::AutoFitRows);
  // Row 4 grows to 510 for the large font in B4, a cell outside the selection, because a height
  // belongs to the whole row. Row 5 is empty and gets the standard 255.
  const int expected[] = {255, 630, 300, 510, 255};
  for (int row = 0; const int height : expected) EXPECT_EQ(sheet().RowHeightTwips(row++), height);
}

TEST_F(FormatTest, UndoingAWrappedEntryGivesBackTheRowsOwnHeight) {
  Format("A1", Wrapped());
  // 270 isn't the height that fitting would give, so undo must restore the stored number and can't
  // simply fit the row again. The snapshot is taken after this line to include it.
  sheet().SetRowHeight(0, 270, /*custom=*/false);
  const std::string before = DocumentSnapshot();
  StoreCellWithUndo(history, At("A1"), *OwnedValue::Text(u"three short lines"),
                    sheet().EffectiveStyleIndex(At("A1")), u"");
  EXPECT_EQ(sheet().RowHeightTwips(0), 630);
  ExpectUndoAndRedo(before);
}

TEST_F(FormatTest, ColumnsFitTheirWidestCell) {
  PutRows("A1", {{"twenty characters...", "123456"}, {"short", "1"}});
  // The measurer counts 7 pixels a character and 6 are added: 20 characters give 146 and 6 give
  // 48. An empty column has nothing to measure and keeps its width.
  EXPECT_EQ(sheet().ComputeBestColumnWidth(0, ui.measurer), 20 * 7 + 6);
  EXPECT_EQ(sheet().ComputeBestColumnWidth(1, ui.measurer), 6 * 7 + 6);
  EXPECT_EQ(sheet().ComputeBestColumnWidth(2, ui.measurer), sheet().ColumnWidthPixels(2));
}

}  // namespace
}  // namespace qalt
