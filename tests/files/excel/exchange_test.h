// The fixture of tests that save a workbook in Excel's formats.
#pragma once

#include "engine/compile/compiler.h"
#include "engine/function_table.h"
#include "files/excel/formulas/function_map.h"
#include "files/file_test.h"
#include "functions/worksheet_functions.h"

namespace qalt {

// FillWorkbook sets up the cells, formats, rules and tasks that a round trip must keep, and SaveAs
// or Reopen then takes them through a file in the sandbox. The helpers work on the current book
// and sheet, so a test that reopens a file sees what was read in place of what it filled in.
class ExchangeTest : public FileTest {
 protected:
  ExchangeTest() { InstallWorksheetFunctions(); }

  // Both .xls types share one name, so saving as one replaces a file saved as the other.
  static std::string NameFor(FileType type) {
    if (type == FileType::Native) return "book.qx";
    return type == FileType::PocketExcel ? "book.pxl" : "book.xls";
  }
  bool SaveAs(FileType type) {
    // SaveToFile is given just a path, so the type must be set on the book beforehand.
    book().file_type = type;
    return book().SaveToFile(sandbox.Path(NameFor(type)));
  }
  bool Reopen(FileType type) { return SaveAs(type) && Open(NameFor(type)); }

  static int StyleWith(int number_format) {
    return book().cell_formats.FindOrAdd(
        CellFormat::WorkbookDefault().SetNumberFormat(number_format));
  }
  static void Freeze(Axis axis, int first, int last) {
    // The last member is the line right after the frozen ones: Freeze(Axis::Rows, 0, 1) gives
    // {true, 0, 1, 2}.
    sheet().view[axis] = {true, first, last, last + 1};
  }

  // What all three formats can hold, and a rule and a merged area.
  void FillWorkbook() {
    // The name must exist before the formula =A1*Tax is entered below.
    book().names.Define(u"Tax", u"=$A$1/100");
    PutRows("A1", {{"0.1", "text ä€", "true", "2/29/2000 13:14:15", "-1234.5"},
                   {"=A1*Tax", R"(=If(C1,"é"&B1,"no"))", "=A1>0", "=(A1+1)^2%", "=1/0"}});
    // This error is a plain value of the cell, whereas the one in E2 is the result of a formula.
    sheet().SetCell(At("F1"), CellValue::Error(ErrorValue::Null), kNoFormat);
    sheet().SetCellStyleIndex(At("D1"), StyleWith(builtin_format::DateAndTime));

    CellFormat fancy = CellFormat::WorkbookDefault();
    fancy.SetFont(book().fonts.Add({.underline = 1, .height = 320, .color = 12, .face = u"Sérif"}));
    fancy.SetNumberFormat(
        book().number_formats.Add(NumberFormat::InitNumber(3, true, {u"€", u""}, {u"(", u")"})));
    fancy.SetWrap(true).SetVerticalAlign(VerticalAlign::Top).SetLocked(false);
    fancy.SetBorderStyle(Edge::Left, kThinLine).SetFillPattern(kSolidFill).SetPatternColor(13);
    sheet().SetCellStyleIndex(At("E1"), book().cell_formats.Add(fancy));

    // Rows and columns count from zero, so the columns set below are K to M and O. No cell is
    // filled in any of these, so their settings must be kept without one.
    sheet().SetRowHeight(7, 600, true);
    sheet().SetRowHidden(8, true);
    sheet().columns.SetRange(10, 12, {.width = 4000, .format = StyleWith(builtin_format::Percent)});
    sheet().columns.SetHidden(14, 14, true);
    sheet().merged_areas.Add(Area("C3:D4"));
    Freeze(Axis::Rows, 0, 1);
    Freeze(Axis::Columns, 0, 0);

    auto list = std::make_shared<ValidationRule>(ValidationRule{.error_message = u"Pick one"});
    list->SetType(ValidationType::List);
    list->SetLiteralList(true);
    for (const char16_t* item : {u"red", u"grün"}) list->items.AddCopy(item);
    sheet().validations.AppendItem(list, Area("A6:A7"));
    auto bounds = std::make_shared<ValidationRule>(ValidationRule{.input_title = u"Amount"});
    bounds->SetType(ValidationType::Decimal);
    // A6 is relative to the cell that the rule is for, one row up and one column to the left of
    // B7. The other bound is absolute and on another sheet, so it needs no origin.
    bounds->formula1 = CompileToCode(u"=A6", sheet().OriginOf(At("B7")));
    bounds->formula2 = CompileToCode(u"=Sheet3!$A$1", {});
    sheet().validations.AppendItem(bounds, Area("B7"));

    book().tasks.AddTask(u"Empty", u"");
    book().tasks.Add({u"Long", std::u16string(600, u'x'), false, TriggerKind::MenuItem});
    // This reaches the task "Long" through back(), so it must come before the next task is added.
    book().tasks.back().menu_text = u"Run me";
    book().tasks.Add({u"Watch", u"Beep()\r\nBeep()", false, TriggerKind::NewValue,
                      ReferenceArea::OnSheet(1, Area("B2:C3"))});
    AddCalls();
    Recalculate();
  }

 private:
  // Calls of each worksheet function, on the second sheet.
  static void AddCalls() {
    PutRows("Sheet2!C1", {{"1", "2"}, {"2", "3"}, {"2", "5"}, {"4", "6"}, {"7", "9"}});
    for (int index = 0; index < kWorksheetFunctionCount; ++index) {
      const FunctionEntry& entry = GetFunctionEntry(index);
      // The result is used unchecked, so each worksheet function needs a counterpart in Excel's
      // table.
      const ExcelFunction& excel = *FindExcelFunction(FunctionIndex(index));
      std::string call = "=" + Narrow(entry.name) + "(";
      for (int argument = 0; argument < entry.min_arguments; ++argument) {
        // A value argument gets a single cell and any other a range, so a range followed by a
        // value gives "C1:C5,C2". If gets single cells whatever class its arguments have.
        const bool is_value =
            excel.ClassOfArgument(argument) == TokenClass::Value || excel.function == Function::If;
        call += argument == 0 ? "" : ",";
        call += is_value ? "C" + std::to_string(argument + 1) : argument == 0 ? "C1:C5" : "D1:D5";
      }
      call += ")";
      // Times zero, a result that changes from one calculation to the next compares equal: =F()
      // becomes =0*F().
      if (FunctionIndex(index).IsVolatile()) call = "=0*" + call.substr(1);
      // C1 holds 1, which would make Char return a control character.
      if (excel.function == Function::Char) call = "=Char(65)";
      // These two names compile as constants.
      if (excel.function == Function::True || excel.function == Function::False) continue;
      // The row comes from the index, so a skipped function leaves its row empty and moves no
      // other.
      Put("Sheet2!A" + std::to_string(index + 1), call);
    }
  }
};

}  // namespace qalt
