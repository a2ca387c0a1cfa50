/*
 * Types texts into cells as a user would and checks what undo and redo bring back. Type selects
 * the cell, parses the text, takes a number format from the parser's hint and stores value and
 * format through the history.
 */
#include "engine/edit/cell_entry.h"
#include "engine/edit/primitives.h"
#include "support/workbook_test.h"

namespace qalt {
namespace {

class UndoHistoryTest : public WorkbookTest {
 protected:
  UndoHistoryTest() { InstallEditPrimitives(); }

  void Type(std::string_view cell, std::string_view text) {
    ui.SelectRange(Area(cell));
    const std::optional<ParsedInput> input = CellValue::ParseInput(Wide(text), ActiveCellOrigin());
    ASSERT_TRUE(input) << text;
    const int style = book().cell_formats.FindOrAdd(CellFormat::WorkbookDefault().SetNumberFormat(
        input->format_hint.value_or(builtin_format::General)));
    // The typed text serves as the step's description, which the second test reads back.
    StoreCellWithUndo(history, At(cell), *input->value, style, Wide(text));
  }
};

TEST_F(UndoHistoryTest, TypedTextIsStoredShownUndoneAndRedone) {
  const struct {
    std::string_view locale, typed, shown, source;
  } cases[] = {
      {"en_US", "12.5%", "12.50%", "0.125"},
      {"en_US", "3/4/2005", "3/4/05", "3/4/05"},
      {"en_US", "=if(a1>1.5, \"big\", 0)", "big", "=If(A1>1.5,\"big\",0)"},
      {"de_DE", "12,5%", "12,50%", "0,125"},
      {"de_DE", "4.3.2005 13:30", "4.3.05 13:30", "4.3.05 13:30:00"},
      {"de_DE", "=if(a1>1,5; a1/8; \"klein\")", "0,25", "=If(A1>1,5;A1/8;\"klein\")"},
  };
  // In the last case A1 is 2, and 2/8 shows as 0,25: de_DE takes the comma for decimals and the
  // semicolon between arguments.
  for (const auto& test : cases) {
    SCOPED_TRACE(test.typed);
    UseLocale(test.locale);
    NewWorkbook();
    Type("A1", "2");
    Type("B1", "=\"was \"&A1");
    Type("C1", "=B1");
    Type("B1", test.typed);
    // C1 reads B1, so it shows whether undo also brings dependent cells up to date.
    history.Undo();
    EXPECT_EQ(Shown("C1"), "was 2");
    history.Redo();
    EXPECT_EQ(Shown("B1"), test.shown);
    EXPECT_EQ(Source("B1"), test.source);
    EXPECT_EQ(CompareValues(Value("C1"), Value("B1")), 0);
  }
}

TEST_F(UndoHistoryTest, KeepsTheLastTenStepsAndDropsThoseUndone) {
  for (int step = 1; step <= 11; ++step) Type("A1", "text " + std::to_string(step));
  book().SetModified(false);
  // Ten of the eleven calls go back, from text 11 to text 1; the last finds nothing left and must
  // change nothing.
  for (int step = 1; step <= 11; ++step) history.Undo();
  EXPECT_EQ(Shown("A1"), "text 1");
  EXPECT_TRUE(book().modified());
  EXPECT_EQ(Narrow(history.GetRedoDescription()), "text 2");

  Type("A1", "other");
  EXPECT_FALSE(history.CanRedo());
  EXPECT_EQ(Narrow(history.GetUndoDescription()), "other");
}

}  // namespace
}  // namespace qalt
