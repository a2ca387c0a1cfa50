// The fields that hold a cell's value, which Excel and Pocket Excel have in common.
#pragma once

#include "files/byte_reader.h"
#include "files/byte_writer.h"
#include "model/cell_value.h"

namespace qalt {

// A code that names no error value reads as !!NA.
ErrorValue DecodeError(uint8_t code);
// An infinity, or what is not a number, reads as !!Num.
CellValue DecodeNumber(double number);
// The short form of a number: 30 bits of an integer or of a double, perhaps times 100.
double DecodeRkNumber(uint32_t rk);

// A logical or an error value, in two bytes.
CellValue ReadBoolErr(ByteReader& in);
void WriteBoolErr(const CellValue& value, ByteWriter& out);

// A formula's result, in eight bytes. A text reads as the empty one, and follows in a record of its
// own.
CellValue ReadFormulaResult(ByteReader& in);
void WriteFormulaResult(const CellValue& result, ByteWriter& out);

// Of a number, a date or an integer.
double NumberOf(const CellValue& value);

}  // namespace qalt
