// What the readers of Excel and Pocket Excel files both do to the current workbook.
#pragma once

#include <optional>
#include <string_view>

#include "files/byte_reader.h"
#include "model/workbook.h"

namespace qalt {

// The kind of value that a number has under the cell format: a date, or else a number.
ValueKind XfNumberFormatKind(int format);

// The cell format's index if there is such a format, else 0.
inline int CheckedFormat(int format) {
  return CurrentWorkbook().cell_formats.HasIndex(format) ? format : 0;
}

// The cell format that a cell of the file gets for the index that it names: that format, or the
// first for an index that names none. A cell's own first format shows as itself, and a save would
// write the format of the cell's row or column in its place, so the cell gets a twin of it then.
int ImportedCellFormat(const Sheet& sheet, CellPosition at, int format);

// The number format that Excel's string stands for, where the entry at `index` may be meant. Going
// through a string loses a little, so an entry that gives this very string is taken as it is.
NumberFormat ImportNumberFormat(std::u16string_view text, int index);

// A FONT record through its character set.
FontRecord ReadFontFields(ByteReader& body);

// Adds the format, with font 0 in place of one that the file lacks.
void AddImportedFormat(CellFormat format);

// The flags are those of a ROW record.
void ImportRow(Sheet& sheet, int row, int height, int flags, int format);
// Stops at the last column.
void ImportColumns(Sheet& sheet, int first, int last, ColumnInfo info);

// Freezes the lines from `first` to `last`, as far as they leave one to scroll to.
void FreezeLines(Sheet& sheet, Axis axis, int first, int last);

// Of a ratio, as a percentage that the view can show. Nothing for a denominator of 0.
std::optional<int> ZoomOfRatio(int numerator, int denominator);

// Tells the user once that what was damaged is left out, unless the whole read has failed.
void ReportUnreadParts();

// Gives the workbook whatever the program counts on and the file did not supply, and activates the
// sheet if it is visible. Having no sheet is Error::FileRead.
void CompleteImportedWorkbook(Workbook& workbook, int active_sheet);

}  // namespace qalt
