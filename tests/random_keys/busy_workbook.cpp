/*
 * Builds the workbook that the random-key tests work on. Cells and names come first, since
 * formats, rules and tasks refer to them; the filter and outline follow, and the recalculation
 * comes when all is in place. Other tests rely on details here, such as the merged areas and the
 * file name in a task.
 */
#include "random_keys/busy_workbook.h"

#include "app/application.h"
#include "commands/outline/outline_steps.h"
#include "engine/compile/compiler.h"
#include "files/sample_workbook.h"

namespace qalt {
namespace {

void AddCells() {
  // Tax is 0.2 from G1, and Prices adds up to 1000000003.5, so Total is 1200000004.2. C5 is 0,
  // which makes D6 a division by zero.
  CurrentWorkbook().names.Define(u"Tax", u"=Sheet1!$G$1");
  CurrentWorkbook().names.Define(u"Prices", u"=Sheet1!$B$4:$B$7");
  CurrentWorkbook().names.Define(u"Total", u"=Sum(Prices)*(1+Tax)");
  TestDocument::PutRows("A1",
                        {{"Menu#Icon:1#Task:Choose", "pear", "2", "=B4*C1", "", "", "0.2"},
                         {"Chart#Icon:5#Task:Chart(A3:C7,0)", "a text that needs several lines"},
                         {"Fruit", "Price", "Count", "Cost", "Day"},
                         {"pear", "1.5", "3", "=B4*C4", "1/31/2024"},
                         {"plum", "-2", "0", "=B5*C5", "=E4+1"},
                         {"Jan", "1e9", "true", "=B6/C5", "13:14"},
                         {"ä😀", "4", "7", "=B7*C7", "=A7&E6"},
                         {"Sum", "=Total", "=Sum(C4:C7)", "=Subtotal(9,D4:D5)"}});
  TestDocument::PutRows("Sheet2!A1", {{"1", "2", "=A1+B1"}, {"=Sheet1!B8", "=Sum(Sheet1!B4:C7)"}});
  TestDocument::Put("Sheet3!B2", "=Sheet2!C1&Tax");
  TestDocument::Put("Sheet3!IV700", "corner");
}

void AddFormats(Sheet& sheet) {
  sheet.SetCellStyleIndex(At("B4"),
                          AddStyle(300, NumberFormat::InitNumber(3, true, {}, {u"(", u")"})));
  sheet.SetCellStyleIndex(At("E4"), AddStyle(160, NumberFormat::InitDateTime(u"d.M.yyyy", u"")));
  sheet.GetOrCreateRow(9)->format =
      static_cast<int16_t>(AddStyle(240, NumberFormat::InitGeneral()));
  sheet.columns.SetRange(5, 5, {.width = 4000, .format = AddStyle(220)});
  sheet.columns.SetHidden(7, 7, true);
  sheet.SetRowHidden(10, true);
  // ProtectionTest recognises the first sheet by its having merged areas, so keep some here and
  // none on the other sheets.
  sheet.merged_areas.Add(Area("B2:C2"));
  sheet.merged_areas.Add(Area("F5:G6"));
}

void AddRules(Sheet& sheet) {
  auto list = std::make_shared<ValidationRule>();
  list->SetType(ValidationType::List);
  list->ParseListSource(u"=$A$4:$A$7", false);
  // Both areas share one rule object, so a change to the rule shows in both.
  sheet.validations.AppendItem(list, Area("B1"));
  sheet.validations.AppendItem(list, Area("A4:A5"));

  auto bounds = std::make_shared<ValidationRule>(
      ValidationRule{.input_title = u"Count", .input_message = u"A small whole number"});
  bounds->SetType(ValidationType::WholeNumber);
  bounds->SetErrorStyle(ValidationErrorStyle::Warning);
  // This limit follows the name Tax, which AddCells must have defined before.
  bounds->formula1 = CompileToCode(u"=Tax", {});
  bounds->formula2 = CompileToCode(u"=100", {});
  sheet.validations.AppendItem(bounds, Area("C4:C7"));
}

void AddTasks(TaskList& tasks) {
  // RandomKeysTest saves a screenshot as busy.png for this task to show. The raw strings end at
  // the first parenthesis followed by a quote, so no script may contain that pair.
  tasks.Add({.name = u"Greet",
             .source = uR"(MsgBox(InputBox("Name?")) ShowPicture("\My Documents\busy.png"))",
             .kind = TriggerKind::MenuItem});
  tasks.Add(
      {.name = u"Choose",
       .source = uR"(if YesNoBox("List?") then ListBox("Fruit", A4:A7) else FileBox("F") end)",
       .kind = TriggerKind::TapOnCell,
       .trigger = ReferenceArea::OnSheet(0, Area("D1:D2"))});
  tasks.Add({.name = u"Follow",
             .source = u"Beep() Sel(C3)",
             .kind = TriggerKind::NewValue,
             .trigger = ReferenceArea::OnSheet(0, Area("C1:C5"))});
}

}  // namespace

void MakeBusyWorkbook() {
  Sheet& sheet = ActiveSheet();
  AddCells();
  AddFormats(sheet);
  AddRules(sheet);
  AddTasks(CurrentWorkbook().tasks);
  // Row 3 holds the headings; the sums in row 8 stay outside the filter.
  sheet.auto_filter.SetRange(Area("A3:E7"));
  // The grouping is given no area and works on the selection, so this must come just before it.
  App().SelectRange(Area("B4:C7"));
  GroupWithUndo(App().history, Grouping::Group, std::array{Axis::Rows, Axis::Columns});
  App().SelectRange(Area("A1"));
  TestDocument::Recalculate();
  App().ResetViewForWorkbook();
}

}  // namespace qalt
