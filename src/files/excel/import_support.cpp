/*
 * Puts decoded records into the workbook or one of its sheets, forcing the file's values into
 * range on the way, and supplies at the end what is still missing. Row, column and cell format
 * indexes pass through CheckedFormat, which knows the formats added so far, so those must come
 * before whatever names them. CompleteImportedWorkbook goes last, because it fills the font and
 * format lists if they are still empty and then chooses the sheet to show.
 */
#include "files/excel/import_support.h"

#include "files/excel/biff.h"

namespace qalt {

ValueKind XfNumberFormatKind(int format) {
  const Workbook& workbook = CurrentWorkbook();
  // The index is used without a check, so callers pass it through CheckedFormat first.
  const NumberFormat& shown =
      workbook.number_formats[workbook.cell_formats[format].number_format()];
  return shown.kind == NumberFormat::Kind::DateTime ? ValueKind::DateTime : ValueKind::Number;
}

int ImportedCellFormat(const Sheet& sheet, CellPosition at, int format) {
  return sheet.OwnStyleToShow(at, CheckedFormat(format));
}

NumberFormat ImportNumberFormat(std::u16string_view text, int index) {
  const NumberFormat& present = CurrentWorkbook().number_formats[index];
  return present.ToExcelString() == text ? present : NumberFormat::FromExcelString(text);
}

FontRecord ReadFontFields(ByteReader& body) {
  FontRecord font;
  font.height = body.U16();
  font.options = body.U16();
  font.color = body.U16();
  font.weight = body.U16();
  body.Skip(sizeof(uint16_t));  // Superscript or subscript.
  font.underline = body.U8();
  font.family = body.U8();
  font.character_set = body.U8();
  return font;
}

void AddImportedFormat(CellFormat format) {
  Workbook& workbook = CurrentWorkbook();
  // Judged by the fonts added so far, so a file's fonts must go in before its cell formats.
  if (!workbook.fonts.HasIndex(format.font())) format.SetFont(0);
  workbook.cell_formats.Add(format);
}

void ImportRow(Sheet& sheet, int row, int height, int flags, int format) {
  SheetRow* record = sheet.GetOrCreateRow(row);
  if (!record) return;
  // The mask drops bits that are no part of the height; a height of 0 after it takes the sheet's
  // default.
  height &= kMaxRowHeight;
  record->height = static_cast<uint16_t>(height > 0 ? height : sheet.default_row_height);
  record->flags = static_cast<uint16_t>(flags & (biff::kRowAlwaysSet - 1));
  record->format = static_cast<int16_t>(CheckedFormat(format));
  record->SetFormatted(record->format > 0);
}

void ImportColumns(Sheet& sheet, int first, int last, ColumnInfo info) {
  last = std::min(last, kLastColumn);
  info.format = CheckedFormat(info.format);
  if (first <= last) sheet.columns.SetRange(first, last, info);
}

void FreezeLines(Sheet& sheet, Axis axis, int first, int last) {
  last = std::min(last, LastLine(axis) - 1);
  if (first > last) return;
  AxisView& view = sheet.view[axis];
  view.frozen = true;
  view.first_frozen = first;
  view.last_frozen = last;
  // Freezing rows 0 to 2 makes row 3 the first that can scroll, unless the view already starts
  // further on.
  view.first_scrolling = std::max(view.first_scrolling, last + 1);
}

std::optional<int> ZoomOfRatio(int numerator, int denominator) {
  if (denominator == 0) return std::nullopt;
  return std::clamp(numerator * kNormalZoom / denominator, kMinZoom, kMaxZoom);
}

void ReportUnreadParts() {
  if (ErrorStatus::IsPending()) return;
  ErrorStatus::Set(Error::UnreadParts);
  ErrorStatus::Report();
}

void CompleteImportedWorkbook(Workbook& workbook, int active_sheet) {
  if (workbook.fonts.size() == 0) workbook.AddDefaultFonts();
  if (workbook.cell_formats.size() == 0) workbook.cell_formats.Add(CellFormat::WorkbookDefault());
  // Must return here, for the code below dereferences a sheet.
  if (workbook.sheet_count() == 0) {
    ErrorStatus::Set(Error::FileRead);
    return;
  }
  for (const auto& sheet : workbook.sheets) {
    sheet->UpdateOutlineDepth();
  }

  const auto is_visible = [](const auto& sheet) {
    return sheet && sheet->visibility == Visibility::Visible;
  };
  // A hidden or absent sheet gives way to the first visible one. If none is visible, sheet 0 is
  // taken and made visible below.
  if (!is_visible(workbook.SheetAt(active_sheet))) {
    active_sheet = workbook.sheets.FindIf(is_visible).value_or(0);
  }
  workbook.SetActiveSheet(*workbook.SheetAt(active_sheet));
  workbook.active_sheet().visibility = Visibility::Visible;
}

}  // namespace qalt
