// The fixture of tests that run edit scripts.
#pragma once

#include <string>
#include <vector>

#include "engine/edit/primitives.h"
#include "engine/edit/script_pieces.h"
#include "functions/worksheet_functions.h"
#include "support/document_snapshot.h"
#include "support/workbook_test.h"

namespace qalt {

using Texts = std::vector<std::string>;

class EditTest : public WorkbookTest {
 protected:
  EditTest() {
    InstallEditPrimitives();
    InstallWorksheetFunctions();
  }

  void Select(std::string_view range) { ui.SelectRange(Area(range)); }

  // What editing each cell of the range shows, row by row.
  static Texts Sources(std::string_view range) {
    const CellRange area = Area(range);
    Texts texts;
    for (int row = area.first_row; row <= area.last_row; ++row) {
      for (int column = area.first_column; column <= area.last_column; ++column) {
        // Each position goes back to text such as "B2", without a sheet name, so Source reads the
        // active sheet. "A1:B2" gives A1, B1, A2, B2.
        texts.push_back(Source(Narrow(CellToText({row, column}))));
      }
    }
    return texts;
  }

  static PartialFormat Bold() {
    PartialFormat bold{.format_mask = {FormatFlag::Font}, .font_mask = {FontFlag::Bold}};
    bold.font.weight = platform::kBoldWeight;
    return bold;
  }
  static PartialFormat Wrapped() {
    return {.format = CellFormat().SetWrap(true), .format_mask = {FormatFlag::Wrap}};
  }
  static void Format(std::string_view range, const PartialFormat& change) {
    sheet().ApplyFormatToRange(Area(range), change);
  }
  static bool IsBold(std::string_view cell) {
    return book().FontOfStyle(sheet().EffectiveStyleIndex(At(cell))).bold();
  }

  // Runs the code on the range as a step that a snapshot undoes, and checks both ways.
  void Edit(std::string_view range, CodeBuffer code) {
    // The recalculation comes before the snapshot because the undo script ends with one too, and
    // the snapshot includes the results of formulas. Stale results in `before` would make the
    // comparison after Undo fail.
    Select(range);
    Recalculate();
    const std::string before = DocumentSnapshot();
    CodeBuffer undo;
    undo.EmitRangeSnapshot();
    undo.EmitCall(Primitive::Recalculate);
    CodeBuffer redo;
    redo.EmitSelect();
    redo.Append(std::move(code));
    redo.EmitCall(Primitive::Recalculate);
    // Push has to carry out the redo script, as ExpectUndoAndRedo takes the present state for the
    // edited one. The undo script is built before this, while the range still holds its old
    // contents.
    history.Push(std::move(redo), std::move(undo), u"");
    ExpectUndoAndRedo(before);
  }
  void Edit(std::string_view range, Primitive primitive, std::initializer_list<int> operands = {}) {
    CodeBuffer code;
    EmitEdit(code, primitive, operands);
    Edit(range, std::move(code));
  }

  // Call it right after the step, with the snapshot taken before it. The document ends in the
  // edited state, so a test can go on to check that.
  void ExpectUndoAndRedo(const std::string& before) {
    const std::string after = DocumentSnapshot();
    history.Undo();
    EXPECT_EQ(DocumentSnapshot(), before);
    history.Redo();
    EXPECT_EQ(DocumentSnapshot(), after);
  }
};

}  // namespace qalt
