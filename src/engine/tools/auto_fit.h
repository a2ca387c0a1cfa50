// Fits rows and columns of the active sheet to what they hold. See also Sheet::ComputeBestRowHeight
// and Sheet::ComputeBestColumnWidth.
#pragma once

namespace qalt {

// Leaves alone the rows whose height the user has set. With whole columns selected, the default
// height follows the columns' fonts too.
void AutoFitSelectedRows();

// These two also show the line.
void AutoFitRow(int row);
void AutoFitColumn(int column);

}  // namespace qalt
