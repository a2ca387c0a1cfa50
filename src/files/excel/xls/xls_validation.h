// Validation rules as the DV records of Excel 97.
#pragma once

#include "files/byte_reader.h"
#include "model/rules/validation.h"

namespace qalt {

class FormulaImporter;
class XlsOutput;

// A damaged rule fails the body, and is passed over.
void ReadDv(ByteReader& body, FormulaImporter& formulas, ValidationList& list);
// Writes DVAL and the DV records, unless the list is empty.
void WriteValidations(const ValidationList& list, XlsOutput& out);

}  // namespace qalt
