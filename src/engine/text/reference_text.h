// The sheet prefix of references. See also ReferenceToText and ParseReferenceText.
#pragma once

#include <string>

namespace qalt {

// Such as Sheet1!, 'My Sheet'!, Sheet1:Sheet3! or [Book.xls]Sheet1!, in a form that reads back as
// the same sheets. One that does not exist is written as ErrRef.
std::u16string SheetPrefixText(int book, int first_sheet, int last_sheet);

}  // namespace qalt
