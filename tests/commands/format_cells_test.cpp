/*
 * Drives the Format Cells dialog with scripted keys and presses, then checks the formats, fonts,
 * merged areas and undo history that come out. A test either goes through the dialog with Play or
 * skips it with Change, which applies an edited FormatCellsState to a range as an undoable step.
 * Give sets up a cell's format directly, outside the history. Several tests take a
 * DocumentSnapshot before the edit and expect the same text after undoing, so each edit has to be
 * matched by the right number of Undo commands.
 */
#include "resources/dialogs/format_cells.h"

#include "commands/format/format_cells_state.h"
#include "support/app_test.h"
#include "support/document_snapshot.h"

namespace qalt {
namespace {

using platform::CheckState;
using platform::kCancel;
using platform::kOk;
using Texts = std::vector<std::string>;

// Turns the dialog to its next page. The scripts count on the page order Number, Align, Font,
// Border, Protect.
constexpr const char* kNextPage = "key Ctrl+Tab";

class FormatCellsTest : public AppTest {
 protected:
  static const CellFormat& FormatOf(std::string_view cell) {
    return ActiveSheet().EffectiveFormat(At(cell));
  }
  // A format holds only an index into the workbook's font table, so the font takes a second
  // lookup.
  static const FontRecord& FontOf(std::string_view cell) {
    return CurrentWorkbook().fonts[FormatOf(cell).font()];
  }
  // Cells store an index, so the format is first found in or added to the workbook's table. No
  // undo step is pushed, and a later Undo leaves this format in place.
  static void Give(std::string_view cell, const CellFormat& format) {
    ActiveSheet().SetCellStyleIndex(At(cell), CurrentWorkbook().cell_formats.FindOrAdd(format));
  }
  // The state starts from the format of the selection itself, so whatever the edit does not touch
  // keeps its value, or stays mixed. The range remains selected afterwards.
  static void Change(std::string_view range, const std::function<void(FormatCellsState&)>& edit) {
    App().SelectRange(Area(range));
    FormatCellsState state = FormatCellsState::Of(ActiveSheet().GetSelectionFormat());
    edit(state);
    FormatCellsWithUndo(App().history, state);
  }
  static Texts Items(platform::Id list) {
    Texts texts;
    for (const std::u16string& item : Control(list).items) texts.push_back(Narrow(item));
    return texts;
  }
};

TEST_F(FormatCellsTest, EveryPageAddsToOneStep) {
  Play({"enter A1 1234.5", "enter B1 2", "select A1:B2"});
  const std::string before = DocumentSnapshot();
  Play({Command::FormatCells,
        Focus(NumberPageControl::Formats),
        "key Down Down",
        kNextPage,
        Focus(AlignControl::Horizontal),
        "key Right Right Right Right",
        AlignControl::Merge,
        kNextPage,
        Focus(FontControl::Face),
        "key Right",
        Focus(FontControl::Size),
        "key Left",
        Focus(FontControl::Color),
        "key Right Right Right Right",
        FontControl::Italic,
        kNextPage,
        BorderControl::Outline,
        kNextPage,
        ProtectControl::Locked,
        kOk});

  // Two steps down the list gave two decimals. B1 is empty because the merge drops its 2 and keeps
  // the content of A1.
  EXPECT_EQ(Shown("A1"), "1234.50");
  EXPECT_EQ(Shown("B1"), "");
  EXPECT_EQ(ActiveSheet().merged_areas.size(), 1);
  EXPECT_EQ(FormatOf("A1").horizontal_align(), HorizontalAlign::CenterAcrossSelection);
  // The merge is recorded as an area of the sheet, while the flag in the cell format stays off.
  // Locked was on at the start, so pressing it once turned it off.
  EXPECT_FALSE(FormatOf("A1").merge() || FormatOf("A1").locked());
  // The outline follows the outer edge of A1:B2. The right side of B2 lies on it, but its left
  // side is inside the range and gets no line.
  EXPECT_EQ(FormatOf("B2").border_style(Edge::Right), kThinLine);
  EXPECT_EQ(FormatOf("B2").border_style(Edge::Left), kNoLine);
  EXPECT_TRUE(FontOf("A1").Equals({.options = 2, .height = 180, .color = 10, .face = u"Arial"}));
  EXPECT_EQ(Narrow(App().history.GetUndoDescription()), "Format Cells");

  // The dialog opens again on the page where it was last accepted. Cancelling must push no step,
  // or the single Undo would not reach the edit that all five pages made together.
  Play({Command::FormatCells, [] { EXPECT_EQ(Top().dialog, kProtectPage.id); }, kCancel,
        Command::Undo});
  EXPECT_EQ(DocumentSnapshot(), before);
}

TEST_F(FormatCellsTest, MergingMovesAFormulaAsACutWould) {
  // Before the merge C3 gives 3, E1 gives 30, E2 gives 3, and E3 reads the empty B2.
  Play({"enter A1 1", "enter A2 2", "enter C3 =Sum(A1:A2)", "enter E1 =C3*10",
        "enter E2 =Sum(B2:C3)", "enter E3 =B2"});
  const std::string before = DocumentSnapshot();
  // C3 holds the only content in the range, so its formula moves to B2, the first cell.
  Change("B2:C3", [](FormatCellsState& state) { state.merge = TriState::On; });
  const auto sources = [] {
    return Texts{Source("B2"), Source("C3"), Source("E1"), Source("E2"), Source("E3")};
  };
  // The moved formula still reads A1:A2, where a copy would have shifted it. E1 follows the
  // formula from C3 to B2. E2 covers both places and E3 already names B2, so their texts stay the
  // same.
  const Texts merged{"=Sum(A1:A2)", "", "=B2*10", "=Sum(B2:C3)", "=B2"};
  EXPECT_EQ(sources(), merged);
  // The results 3, 30, 3 and 3, joined without separators.
  EXPECT_EQ(Shown("B2") + Shown("E1") + Shown("E2") + Shown("E3"), "33033");

  Play({Command::Undo});
  EXPECT_EQ(DocumentSnapshot(), before);
  Play({Command::Redo});
  EXPECT_EQ(sources(), merged);
  EXPECT_EQ(Shown("E1"), "30");
}

TEST_F(FormatCellsTest, AMergedFormulaLosesWhatItReadWhereItComesToStand) {
  Play({"enter B1 =A1+1", "enter D2 =Sum(B2:D3)+C2", "enter E1 =A1+B2"});
  const std::string before = DocumentSnapshot();
  Change("A1:B1", [](FormatCellsState& state) { state.merge = TriState::On; });
  Change("B2:D2", [](FormatCellsState& state) { state.merge = TriState::On; });
  // B1 moves onto A1, the very cell it read, so that reference is lost. D2 moves to B2, the first
  // corner of the range it summed, and loses the range but keeps C2, which is not where it lands.
  // E1 does not move and keeps both references.
  EXPECT_EQ((Texts{Source("A1"), Source("B2"), Source("E1")}),
            (Texts{"=!!Ref+1", "=Sum(!!Ref)+C2", "=A1+B2"}));
  EXPECT_EQ(Shown("A1"), "!!Ref");
  Play({Command::Undo, Command::Undo});
  EXPECT_EQ(DocumentSnapshot(), before);
}

TEST_F(FormatCellsTest, WhatIsMixedOrUnlistedStaysAsItIs) {
  CellFormat odd = CellFormat::WorkbookDefault();
  // The setters change odd itself, so A2 gets all that A1 got, with another border colour and a
  // percent format on top.
  odd.SetHorizontalAlign(HorizontalAlign::Justify).SetBorderStyle(Edge::Top, 5);
  Give("A1", odd.SetBorderColor(Edge::Top, 10));
  Give("A2", odd.SetBorderColor(Edge::Top, 12).SetNumberFormat(builtin_format::Percent));
  Change("A1", [](FormatCellsState& state) { state.bold = TriState::On; });
  // Empties the history of the step that made A1 bold, so the CanUndo check below speaks for the
  // dialog alone.
  App().history.Clear();

  // Justify is not among the listed choices, so the box stays blank, and bold differs between the
  // cells. Pressing Outline twice brings it back to its start, so accepting finds nothing to
  // change and pushes no step.
  Play({"select A1:A2", Command::FormatCells, NumberPageControl::New, kCancel, kNextPage,
        [] { EXPECT_EQ(Text(AlignControl::Horizontal), ""); }, kNextPage,
        [] { EXPECT_EQ(Control(FontControl::Bold).check, CheckState::Indeterminate); }, kNextPage,
        BorderControl::Outline, BorderControl::Outline, kOk});
  EXPECT_FALSE(App().history.CanUndo());

  Change("A1:A2", [](FormatCellsState& state) { state.underline = TriState::On; });
  EXPECT_TRUE(FontOf("A1").bold() && !FontOf("A2").bold() && FontOf("A2").underline);
  // With its first font put back, A2 must equal odd in full, which shows that underlining left its
  // alignment, border and number format alone.
  EXPECT_TRUE(CellFormat(FormatOf("A2")).SetFont(odd.font()).Equals(odd));
}

TEST_F(FormatCellsTest, BlackAndWhiteMeanAutomatic) {
  constexpr int kRed = 4;
  // The state holds a position in the colour list, not the stored colour: choice 4 is stored as
  // 10.
  Change("A1", [](FormatCellsState& state) { state.color = state.back_color = kRed; });
  EXPECT_EQ(FormatOf("A1").GetFillPattern(), kSolidFill);
  EXPECT_EQ(FormatOf("A1").pattern_color(), 10);
  Change("A1", [](FormatCellsState& state) {
    state.color = 0;
    state.back_color = 1;
  });
  // Choice 0 for the font and choice 1 for the background are stored as automatic, and the latter
  // removes the solid fill too.
  EXPECT_EQ(FontOf("A1").color, kAutomaticFontColor);
  EXPECT_EQ(FormatOf("A1").GetFillPattern(), kNoFill);
  EXPECT_EQ(FormatOf("A1").pattern_color(), kAutomaticColor);
}

TEST_F(FormatCellsTest, BorderKeepsTheActiveCellsLine) {
  Give("A1", CellFormat::WorkbookDefault().SetBorderStyle(Edge::Top, 5));
  Change("A1:B1", [](FormatCellsState& state) {
    state.border(Edge::Top) = state.border(Edge::Left) = TriState::On;
  });
  // A1 is the active cell and has a top line of style 5, which B1 takes over. It has no left line
  // to copy, so B1 gets a thin one in the automatic colour.
  EXPECT_EQ(FormatOf("B1").border_style(Edge::Top), 5);
  EXPECT_EQ(FormatOf("B1").border_style(Edge::Left), kThinLine);
  EXPECT_EQ(FormatOf("B1").border_color(Edge::Left), kAutomaticColor);
}

TEST_F(FormatCellsTest, MakesANumberFormat) {
  using enum NumberFormatControl;
  // In the typing step below, the first space ends the word type and the second belongs to the
  // suffix, which becomes " owed". The two kOk presses close the inner dialog and then Format
  // Cells.
  Play({"enter A1 -1234.56", "select A1", Command::FormatCells,
        [] {
          EXPECT_EQ(Items(NumberPageControl::Formats).size(), 7);
          EXPECT_EQ(Items(NumberPageControl::Formats)[5], "1000.00%/-1000.00%");
          EXPECT_FALSE(Control(NumberPageControl::Delete).enabled);
        },
        NumberPageControl::New,
        [] {
          EXPECT_EQ(Items(NegativePrefix), (Texts{"-", "(", "-$", "($"}));
        },
        Focus(NegativeSuffix), "type  owed", Focus(Decimals), "key Right", Thousands, kOk,
        [] { EXPECT_EQ(Text(NumberPageControl::Formats), "1,000.0/-1,000.0 owed"); }, kOk});
  EXPECT_EQ(Shown("A1"), "-1,234.6 owed");
}

TEST_F(FormatCellsTest, MakesADateFormatOfThreeDifferentParts) {
  using enum DateTimeControl;
  // The short date is M, d, yy. With its first part turned back it has two days.
  Play({"enter A1 5/23/1999 12:00", "select A1", Command::FormatCells,
        Focus(NumberPageControl::Category), "key Left Right", NumberPageControl::New,
        Focus(FirstPart), "key Left", kOk,
        [&] { EXPECT_EQ(TakeBoxes(), Texts{"Invalid date format!"}); }, Focus(SecondPart),
        "key Right", Focus(SecondSeparator), "key Right", HasTime, Focus(Time), "key Right", kOk,
        kOk});
  // The dialog stays open after the refusal. Turning the second part from day to month gives 23/5,
  // the second separator becomes a dash, and the time is added at the end.
  EXPECT_EQ(Shown("A1"), "23/5-99 12:00");

  const NumberFormat foreign = NumberFormat::InitDateTime(u"MMMM dd, yyyy", {});
  Give("A1", CellFormat().SetNumberFormat(CurrentWorkbook().number_formats.Add(foreign)));
  // Accepting both dialogs without a change must keep the date as this format shows it.
  Play({Command::FormatCells, NumberPageControl::New, kOk, kOk});
  EXPECT_EQ(Shown("A1"), "May 23, 1999");
}

TEST_F(FormatCellsTest, DeletingAFormatLeavesNoStepThatNamesAnother) {
  NumberFormatTable& formats = CurrentWorkbook().number_formats;
  const int first = formats.Add(NumberFormat::InitNumber(0, false, {u"a"}, {}));
  const int second = formats.Add(NumberFormat::InitNumber(0, false, {u"b"}, {}));
  Play({"enter A1 1", "enter A2 2"});
  Change("A1", [&](FormatCellsState& state) { state.number_format = first; });
  Change("A2", [&](FormatCellsState& state) { state.number_format = second; });
  // Cleared so that the flag checked below can only come from the deletion, which holds even
  // though the dialog is then cancelled.
  CurrentWorkbook().SetModified(false);

  Play({"select A1", Command::FormatCells, NumberPageControl::Delete, kCancel});
  EXPECT_EQ(Shown("A1") + " " + Shown("A2"), "1 b2");
  EXPECT_TRUE(CurrentWorkbook().modified());
  // Earlier steps hold number formats by index, and an index may stand for another format after a
  // deletion. The whole history is therefore dropped.
  EXPECT_FALSE(App().history.CanUndo() || App().history.CanRedo());

  // The new format takes the index that the cell's own has just given up.
  Play({"select A2", Command::FormatCells, NumberPageControl::Delete, NumberPageControl::New,
        "type c", kOk, kOk});
  // The cell's index is the same before and after, yet the format behind it is new, so an equal
  // index must not pass for an unchanged format.
  EXPECT_EQ(Shown("A2"), "c2");
}

}  // namespace
}  // namespace qalt
