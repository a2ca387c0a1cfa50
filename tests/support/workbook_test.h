// The fixture of tests that need a workbook and no window.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/undo_history.h"
#include "model/user_interface.h"
#include "model/workbook.h"

namespace qalt {

// "B2" and "A1:C9".
CellPosition At(std::string_view cell);
CellRange Area(std::string_view range);

// Tests write their texts in UTF-8, which a failure can print.
std::u16string Wide(std::string_view text);
std::string Narrow(std::u16string_view text);

void PrintTo(const CellPosition& at, std::ostream* out);
void PrintTo(const CellRange& range, std::ostream* out);

// Every character is 7 pixels wide and every line 13 high, in any font.
class FakeMeasurer : public platform::TextMeasurer {
 public:
  static constexpr platform::Size kCharacter{7, 13};

  void SelectFont(const platform::LogFont&) override {}
  platform::Size TextExtent(std::u16string_view text) override;
  int CharactersThatFit(std::u16string_view text, int width) override;
};

class FakeUserInterface : public UserInterface {
 public:
  platform::Answer ShowMessage(const platform::Message& message) override;
  std::optional<std::u16string> AskWorkbookPassword(uint32_t check_value) override;
  bool TakeBreakRequest() override { return wants_break; }
  void BeginUpdate() override {}
  void EndUpdate() override {}
  void InvalidateView(Repaint) override {}
  void InvalidateViewNow(Repaint) override {}
  void ActivateSheet(int index) override;
  void SelectRange(const CellRange& range) override;
  void OnSheetsChanged() override {}
  void OnModifiedChanged(bool modified) override { modified_changes.push_back(modified); }
  platform::TextMeasurer& Measurer() override { return measurer; }
  const StringArray& CustomLists() const override { return custom_lists; }

  std::vector<platform::Message> messages;  // Those shown so far.
  std::deque<platform::Answer> answers;     // To the next ones; then Ok.
  std::u16string password;
  bool wants_break = false;
  std::vector<bool> modified_changes;
  FakeMeasurer measurer;
  StringArray custom_lists;
};

// A new workbook of three sheets in the English locale. It fails the test when a text or a block of
// code is still in its pool after the workbook has gone.
class TestDocument {
 public:
  TestDocument();
  ~TestDocument();

  // Replaces the workbook. A reader wants one of 0 sheets.
  void NewWorkbook(int sheet_count = 3);
  // Takes a name such as "de_DE".
  static void UseLocale(std::string_view name);

  static Workbook& book() { return CurrentWorkbook(); }
  static Sheet& sheet() { return ActiveSheet(); }
  static Sheet& sheet(int index) { return *book().SheetAt(index); }

  // A cell is "B2" on the active sheet, or "Sheet2!B2".
  // Stores the text as typed input, past the undo history and without recalculating.
  static void Put(std::string_view cell, std::string_view text);
  // Puts the texts into the cells from `first` on, row by row.
  static void PutRows(std::string_view first, const std::vector<std::vector<std::string>>& rows);
  // A formula, as a file may hold one, whose text would be longer than any value can be.
  static void PutFormulaTooLongForText(std::string_view cell);
  static void Recalculate();
  // The value or result, borrowed; the text that the cell displays; the text that editing it shows.
  static CellValue Value(std::string_view cell);
  static std::string Shown(std::string_view cell);
  static std::string Source(std::string_view cell);

  // The result of the formula as if it stood in that cell, and its plain text.
  static OwnedValue Evaluate(std::string_view formula, std::string_view cell = "Z99");
  static std::string EvaluateText(std::string_view formula, std::string_view cell = "Z99");

  DocumentPools pools;
  FakeUserInterface ui;
  UndoHistory history;

 private:
  void CloseWorkbook();

  std::optional<Workbook> workbook_;
};

class WorkbookTest : public testing::Test, public TestDocument {};

}  // namespace qalt
