/*
 * Copies cells by writing a range in the native format to a string, and pastes them by reading
 * that string in paste mode. Copy fills the clipboard, Aim selects the destination and sets up the
 * context, and Paste or PasteText runs the import and hands back its error. The context outlives
 * the paste, so tests can read from it what was pasted and whether tiling is left to do.
 */
#include "engine/edit/primitives.h"
#include "engine/interpreter.h"
#include "files/clipboard_text.h"
#include "files/memory_stream.h"
#include "files/native/native_format.h"
#include "files/sample_workbook.h"
#include "support/document_snapshot.h"

namespace qalt {
namespace {

class PasteTest : public WorkbookTest {
 protected:
  PasteTest() {
    InstallWorksheetFunctions();
    InstallEditPrimitives();
  }

  void Copy(std::string_view range) {
    MemoryStream stream;
    WriteNativeWorkbook(book(), {stream, Area(range)});
    clipboard = AsChars(stream.bytes());
  }

  // Gives the error that the paste raised.
  Error Paste(std::string_view selection, CodeBuffer* undo = nullptr) {
    MemoryStream stream(AsBytes<char>(clipboard));
    // The context points to this local stream, so its stream must not be used after Paste returns.
    Aim(selection, undo).stream = &stream;
    const bool pasted = ReadNativeWorkbook(book(), context);
    // A paste must return false exactly when it has raised an error.
    EXPECT_EQ(pasted, !ErrorStatus::IsPending());
    return ErrorStatus::Clear();
  }

  Error PasteText(std::string_view selection, std::u16string_view text) {
    PasteClipboardText(book(), Aim(selection, nullptr), text);
    return ErrorStatus::Clear();
  }

  ImportContext& Aim(std::string_view selection, CodeBuffer* undo) {
    ui.SelectRange(Area(selection));
    // Assigns a whole new context, so nothing from an earlier paste stays in it. The block goes to
    // the first cell of the selection, however large that is.
    return context = {.mode = ImportMode::Paste, .target = Area(selection).first(), .undo = undo};
  }

  static int FontHeight(std::string_view cell) {
    return book().FontOfStyle(sheet().EffectiveStyleIndex(At(cell))).height;
  }

  std::string clipboard;
  ImportContext context;
};

TEST_F(PasteTest, PlainCellsStayPlainInAFormattedColumn) {
  PutRows("A1", {{"1"}, {""}, {"3"}});
  const int plain = FontHeight("A1");
  // Column C now has a font height of 400, which must not show through in C2 either, although the
  // copied A2 is empty.
  sheet().ApplyFormatToRange(
      Area("C1:C65536"),
      {.format_mask = {FormatFlag::Font}, .font = {.height = 400}, .font_mask = {FontFlag::Size}});
  Copy("A1:A3");
  Paste("C1");
  for (const char* cell : {"C1", "C2", "C3"}) EXPECT_EQ(FontHeight(cell), plain) << cell;
}

TEST_F(PasteTest, WholeSheetArrivesInAnotherWorkbook) {
  AddSampleCells(*this);
  Recalculate();
  const auto first_sheet = [] {
    const std::string all = DocumentSnapshot();
    const size_t start = all.find("sheet [Sheet1]");
    // Keeps the part about Sheet1 and everything from the styles on, since the other parts differ
    // between the two workbooks.
    return all.substr(start, all.find("sheet [Sheet2]") - start) + all.substr(all.find("\nstyle "));
  };
  const std::string source = first_sheet();
  Copy("A1:IV65536");
  NewWorkbook();
  // Shifts the text indices in the target, so the indices in the clipboard cannot be used as they
  // are.
  Put("Sheet2!A1", "takes the first index of the pool");
  book().names.Define(u"Other", u"=1");
  book().names.Define(u"LABEL", u"=2");
  ASSERT_EQ(Paste("A1"), Error::None);
  // Of the source's names only Tax is added. Label matches LABEL whatever its case, and LABEL
  // keeps its formula =2; Nothing is used by no cell and stays behind.
  EXPECT_EQ(book().names.size(), 3);
  EXPECT_EQ(book().names.GetFormulaText(1), u"=2");
  // Gives the name the source's spelling, so that the formula texts compare equal.
  book().names[1].name = u"Label";
  EXPECT_EQ(first_sheet(), source);
}

TEST_F(PasteTest, BlockMovesWithItsFormatsAndCanBeUndone) {
  PutRows("B2", {{"1", "=B2+$B$2"}, {"x"}});
  sheet().columns.SetStyle(2, 2, AddStyle(300));
  sheet().GetOrCreateRow(2)->format = static_cast<int16_t>(AddStyle(400));
  sheet().merged_areas.Add(Area("B4:C4"));
  sheet().validations.AppendItem(std::make_shared<ValidationRule>(), Area("A1:B2"));
  Put("F6", "old");
  const std::string before = DocumentSnapshot();
  Copy("B2:D4");

  CodeBuffer undo;
  ASSERT_EQ(Paste("E5", &undo), Error::None);
  EXPECT_EQ(sheet().selection.range, Area("E5:G7"));
  // The block moves by three rows and three columns: B2 becomes E5, while $B$2 stays. The empty C3
  // wipes out "old" in F6, so that the third source adds nothing.
  EXPECT_EQ(Source("F5") + Source("E6") + Source("F6"), "=E5+$B$2x");
  // F7 comes from the empty C4, which has its height from column C, and G6 comes from D3, which
  // has it from row 3.
  EXPECT_EQ(FontHeight("F7"), 300);
  EXPECT_EQ(FontHeight("G6"), 400);
  EXPECT_EQ(sheet().merged_areas.back(), Area("E7:F7"));
  // The rule covered A1:B2, of which only B2 was copied, so it arrives in E5 alone.
  EXPECT_EQ(sheet().validations.back().area, Area("E5"));
  CurrentInterpreter().RunProgram(undo.Detach());
  EXPECT_EQ(DocumentSnapshot(), before);
}

TEST_F(PasteTest, WholeColumnsChangeNoColumnBeyondThem) {
  sheet().columns.SetWidth(0, 3, 5000);
  Copy("B1:B65536");
  ASSERT_EQ(Paste("H1"), Error::None);
  EXPECT_EQ(sheet().columns.Width(7), 5000);
  EXPECT_EQ(sheet().columns.Width(8), kDefaultColumnWidth);
}

TEST_F(PasteTest, ReferenceFindsItsSheetInABookThatIsKnownAlready) {
  Put("A1", "='[b.qx]Two'!A1");
  const std::string source = Source("A1");
  Copy("A1");
  NewWorkbook();
  // The target knows b.qx already, but with sheet One alone and as its second book. The pasted
  // reference has to add Two to it.
  PutRows("B1", {{"='[a.qx]One'!A1", "='[b.qx]One'!A1"}});
  ASSERT_EQ(Paste("A1"), Error::None);
  EXPECT_EQ(Source("A1"), source);
}

TEST_F(PasteTest, OptionsChooseWhatArrivesInEveryCopy) {
  const struct {
    PasteOptions options;
    const char* sources;
    int font_height;
  } kCases[] = {
      {{.skip_empty_cells = true}, "=1+1|b|=1+1|d", 300},
      {{.contents = false}, "a|b|c|d", 300},
      {{.formats = false}, "=1+1||=1+1|", 400},
      {{.formats = false, .only_results = true}, "2||2|", 400},
  };
  for (const auto& [options, sources, font_height] : kCases) {
    NewWorkbook();
    PutRows("A1", {{"=1+1"}, {"a", "b", "c", "d"}});
    Recalculate();
    for (const char* cell : {"A1", "B1"}) sheet().SetCellStyleIndex(At(cell), AddStyle(300));
    sheet().SetCellStyleIndex(At("C2"), AddStyle(400));
    // Two cells go into four, so the pair arrives twice. B1 is empty: it clears B2 and D2, unless
    // empty cells are skipped or contents are left out.
    Copy("A1:B1");
    book().paste_options = options;
    ASSERT_EQ(Paste("A2:D2"), Error::None);
    EXPECT_FALSE(context.tiled);
    EXPECT_EQ(Source("A2") + "|" + Source("B2") + "|" + Source("C2") + "|" + Source("D2"), sources);
    EXPECT_EQ(FontHeight("C2"), font_height);
  }
}

TEST_F(PasteTest, PlainPasteLeavesTilingToItsCaller) {
  Copy("A1:B1");
  ASSERT_EQ(Paste("D1:D3"), Error::None);
  // Here the reader writes one copy, D1:E1, and reports the full range for the caller to fill. In
  // the test above the options made it fill every copy itself.
  EXPECT_TRUE(context.tiled);
  EXPECT_EQ(context.block, Area("D1:E1"));
  EXPECT_EQ(context.paste_range, Area("D1:E3"));
}

TEST_F(PasteTest, FailureChangesNothing) {
  MakeSampleWorkbook(*this);
  Copy("A1:E4");
  NewWorkbook();
  PutRows("A1", {{"a", "b"}});
  sheet().merged_areas.Add(Area("K1:K2"));
  const auto expect_failure = [&](const char* selection, Error error) {
    // Selecting first means that the same selection made by Paste cannot cause a difference.
    ui.SelectRange(Area(selection));
    const std::string before = DocumentSnapshot();
    EXPECT_EQ(Paste(selection), error) << selection;
    EXPECT_EQ(DocumentSnapshot(), before);
  };
  // The block has four rows and five columns. From row 65534 it would end in row 65537, and from
  // IU it would need three columns too many.
  expect_failure("A65534", Error::SelectionOutOfBounds);
  expect_failure("IU1:IU8", Error::SelectionOutOfBounds);
  // Ten columns take two copies, F to J and K to O. Only the second meets the merged K1:K2, yet
  // the first must not be written either.
  expect_failure("F1:O4", Error::CannotFillMerged);
  sheet().is_protected = true;
  expect_failure("A1", Error::SelectionOutOfBounds);
  EXPECT_EQ(PasteText("A1", u"x"), Error::SelectionOutOfBounds);
  sheet().is_protected = false;

  const size_t width_field = 28;
  // The block is five columns wide, so a width of 2 contradicts its cells. The 5 is put back
  // before the last byte is cut off, to test each damage alone.
  clipboard[width_field] = 2;
  expect_failure("A1", Error::FileRead);
  clipboard[width_field] = 5;
  clipboard.pop_back();
  expect_failure("A1", Error::FileRead);
}

TEST_F(PasteTest, TextBecomesCellsAndCellsText) {
  Put("E4", "cleared");
  ASSERT_EQ(PasteText("C3", u"1\t=C3+1\t=1+\r\n\ttrue\r\n"), Error::None);
  // The first line has three fields and sets the width, so E4 is cleared although the second line
  // has no field for it. "=1+" is no complete formula and stays text.
  EXPECT_EQ(sheet().selection.range, Area("C3:E4"));
  EXPECT_TRUE(sheet().GetCell(At("D3")).value.IsFormula());
  EXPECT_TRUE(sheet().GetCell(At("E3")).value.IsText());
  EXPECT_EQ(Narrow(RenderClipboardText(sheet(), Area("C3:Z65536"))), "1\t=C3+1\t=1+\r\n\ttrue\r\n");

  // From the last cell of the sheet only "a" fits. The rest is left out without an error.
  ASSERT_EQ(PasteText("IV65536", u"a\tb\nc"), Error::None);
  EXPECT_EQ(sheet().selection.range, Area("IV65536"));
  EXPECT_EQ(PasteText("A1", u""), Error::Clipboard);
}

}  // namespace
}  // namespace qalt
