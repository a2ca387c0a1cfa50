/*
 * Converts cell values to and from the small fixed layouts that records hold: RK numbers, two-byte
 * logicals or errors, and eight-byte formula results. A formula result is either a plain double or
 * a kind, a value and an end mark, so reading decides by the last two bytes and writing by the
 * value's kind. Error codes pass through DecodeError and full doubles through DecodeNumber, which
 * turns an infinity into an error value.
 */
#include "files/excel/cell_fields.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace qalt {
namespace {

// A result that is no number ends in this word, which makes it no valid double.
constexpr uint16_t kNotANumberMark = 0xFFFF;
enum class ResultKind : uint8_t { Text = 0, Logical = 1, Error = 2, Empty = 3 };

void WriteMarkedResult(ResultKind kind, int value, ByteWriter& out) {
  out.Put(kind).U8(0).U32(value).U16(kNotANumberMark);
}

}  // namespace

ErrorValue DecodeError(uint8_t code) { return DefinedErrorOrNA(code); }

CellValue DecodeNumber(double number) {
  return std::isfinite(number) ? CellValue::Number(number) : CellValue::Error(ErrorValue::Num);
}

double DecodeRkNumber(uint32_t rk) {
  constexpr uint32_t kHundredths = 0x1;
  constexpr uint32_t kInteger = 0x2;
  constexpr int kFlagBits = 2;
  constexpr int kDroppedBits = 32 + kFlagBits;
  // The 30 bits are the top of a double whose lower 34 bits are zero, or a signed integer whose
  // sign the shift keeps. So 0x3FF00000 gives 1.0, and 0x1EF gives 495 >> 2 = 123, then 1.23 as
  // hundredths.
  const double number = rk & kInteger
                            ? static_cast<int32_t>(rk) >> kFlagBits
                            : std::bit_cast<double>(uint64_t{rk >> kFlagBits} << kDroppedBits);
  return rk & kHundredths ? number / 100 : number;
}

CellValue ReadBoolErr(ByteReader& in) {
  const uint8_t value = in.U8();
  const bool is_error = in.U8() != 0;
  return is_error ? CellValue::Error(DecodeError(value)) : CellValue::Logical(value != 0);
}

void WriteBoolErr(const CellValue& value, ByteWriter& out) {
  out.U8(value.integer()).U8(value.IsError());
}

CellValue ReadFormulaResult(ByteReader& in) {
  // Reads through a copy, so that the same eight bytes can be read again as kind, value and mark.
  const double number = ByteReader(in).F64();
  const ResultKind kind{in.U8()};
  in.Skip(1);
  const auto value = static_cast<uint8_t>(in.U32());
  if (in.U16() != kNotANumberMark) return DecodeNumber(number);
  switch (kind) {
    case ResultKind::Text: return CellValue::PooledText(kNoBlob);
    case ResultKind::Logical: return CellValue::Logical(value != 0);
    case ResultKind::Error: return CellValue::Error(DecodeError(value));
    default: return {};
  }
}

void WriteFormulaResult(const CellValue& result, ByteWriter& out) {
  switch (result.kind) {
    case ValueKind::Text: return WriteMarkedResult(ResultKind::Text, 0, out);
    case ValueKind::Logical: return WriteMarkedResult(ResultKind::Logical, result.logical(), out);
    case ValueKind::Error: return WriteMarkedResult(ResultKind::Error, result.integer(), out);
    case ValueKind::Empty: return WriteMarkedResult(ResultKind::Empty, 0, out);
    default: out.F64(NumberOf(result));
  }
}

double NumberOf(const CellValue& value) {
  if (value.kind == ValueKind::Integer) return value.integer();
  return value.IsNumberOrDate() ? value.number() : 0;
}

}  // namespace qalt
