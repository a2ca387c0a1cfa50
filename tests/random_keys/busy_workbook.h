// A workbook with something of everything in the corner of its first sheet.
#pragma once

namespace qalt {

// Fills the new workbook of the running program with values, formulas, formats, merged areas,
// rules, a filter, an outline, names, and tasks that ask questions and change no cell. The formulas
// of the first sheet refer to no other.
void MakeBusyWorkbook();

}  // namespace qalt
