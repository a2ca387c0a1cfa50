// A workbook with something of everything that files keep.
#pragma once

#include "engine/compile/compiler.h"
#include "functions/worksheet_functions.h"
#include "support/workbook_test.h"

namespace qalt {

// A style with a font and a number format of its own.
inline int AddStyle(int font_height, const NumberFormat& number_format = {}) {
  Workbook& book = CurrentWorkbook();
  CellFormat format = CellFormat::WorkbookDefault();
  // Both tables are searched before anything is added, so equal arguments give the same style
  // again. Callers use different heights to get different ones.
  format.SetFont(book.fonts.FindOrAdd(
      {.underline = 1, .height = static_cast<uint16_t>(font_height), .face = u"Sérif"}));
  format.SetNumberFormat(book.number_formats.FindOrAdd(number_format));
  format.SetWrap(true)
      .SetRotation(kRotatedUp)
      .SetBorderStyle(Edge::Top, 9)
      .Set(CellFormat::kIndent, 3);
  return book.cell_formats.FindOrAdd(format);
}

// Does not compute the formulas, so a caller that needs results has to recalculate. The worksheet
// functions must be installed before, since the formulas use If and Sum.
inline void AddSampleCells(TestDocument& document) {
  Workbook& book = document.book();
  book.names.Define(u"Tax", u"=$A$1/100");
  // A name that uses another name, to have such a chain in the file as well.
  book.names.Define(u"Label", uR"(="rate "&Tax)");
  book.names.Append({u"Nothing"});
  document.PutRows("A1", {{"0.1", "text ä😀", "true", "2/29/2000 13:14:15", "'"},
                          {"=A1*Tax", R"(=If(C1,Label,"no"))", "=A1>0", "=D1+1", "=1/0"},
                          {"", "=Sum(Sheet2!A1:B2)"}});
  document.Put("Sheet2!B2", "-1e300");
  // The last column, far below the other cells. The password test searches the file for this text.
  document.Put("Sheet3!IV700", "corner");

  Sheet& sheet = document.sheet();
  sheet.SetCell(At("F1"), CellValue::Error(ErrorValue::Null), 0);
  sheet.SetCell(At("A4"), CellValue::Number(4), kNoFormat);
  AddStyle(100);  // Unused, so that save indices differ from the tables' own.
  sheet.SetCellStyleIndex(
      At("A1"), AddStyle(300, NumberFormat::InitNumber(3, true, {u"+", u"%"}, {u"(", u")"})));
  sheet.SetCellStyleIndex(At("H1"), AddStyle(320, NumberFormat::InitDateTime(u"yyyy", u"H")));
  // An empty row with a format of its own, so that formats without cells are covered too.
  sheet.GetOrCreateRow(6)->format =
      static_cast<int16_t>(AddStyle(340, NumberFormat::InitGeneral()));
  sheet.SetRowHeight(7, 600, true);
  sheet.SetRowHidden(8, true);
  sheet.SetRowOutlineLevel(9, 2);
  sheet.columns.SetRange(10, 12, {.width = 4000, .format = AddStyle(360)});
  sheet.columns.SetHidden(14, 14, true);
  sheet.merged_areas.Add(Area("C3:D4"));

  auto rule = std::make_shared<ValidationRule>(ValidationRule{
      .input_title = u"a", .error_title = u"b", .input_message = u"c", .error_message = u"d"});
  rule->SetType(ValidationType::TextLength);
  // This text occurs in no cell, so a save has to collect the texts in the rules' code as well.
  rule->formula1 = CompileToCode(uR"(=Len("only here"))", {});
  rule->formula2 = CompileToCode(u"=Tax", {});
  rule->items.AddCopy(u"item");
  sheet.validations.AppendItem(rule, Area("A1:A2"));
  // The same rule object for a second, separate area, so files have to keep one rule with several
  // areas.
  sheet.validations.AppendItem(rule, Area("B4"));
}

inline void MakeSampleWorkbook(TestDocument& document) {
  // Has to come before the cells, whose formulas call these functions.
  InstallWorksheetFunctions();
  AddSampleCells(document);
  document.Recalculate();

  // These settings go to the second sheet and the visibility to the third, which leaves the first
  // sheet unprotected.
  Sheet& sheet = document.sheet(1);
  sheet.auto_filter.SetRange(Area("B2:C9"));
  sheet.auto_filter.SetCriterion(2, {FilterKind::Custom,
                                     3,
                                     false,
                                     {FilterOperator::Less, u"5"},
                                     {FilterOperator::Contains, u"x"},
                                     false});
  sheet.SetDefaultRowHeight(480, true);
  sheet.page_setup.footer = u"foot";
  sheet.is_protected = true;
  document.sheet(2).visibility = Visibility::VeryHidden;

  Workbook& book = document.book();
  // One task with nothing but a name, and one with a formula, a trigger area on the second sheet
  // and a menu text.
  book.tasks.AddTask(u"Plain", u"");
  book.tasks.Add({u"Tap", u"Beep()", false, TriggerKind::NewValue,
                  ReferenceArea::OnSheet(1, Area("B2:C3")), u"Menu"});
}

}  // namespace qalt
