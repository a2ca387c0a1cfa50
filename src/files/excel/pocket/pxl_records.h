// The records of a Pocket Excel file: an id, a part whose size the id tells, and perhaps a text and
// tokens whose lengths stand in that part.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "files/byte_reader.h"
#include "files/byte_writer.h"
#include "model/formats/cell_format.h"
#include "model/formats/font_record.h"

namespace qalt {
namespace pxl {

enum class Id : uint8_t {
  Blank = 1,
  Number = 3,
  Label = 4,
  BoolErr = 5,
  Formula = 6,
  String = 7,
  Row = 8,
  Bof = 9,
  Eof = 10,
  Name = 24,
  Selection = 29,
  Format = 30,
  DefaultRowHeight = 37,
  FilePass = 47,
  Font = 49,
  Window1 = 61,
  Window2 = 62,
  Pane = 65,
  CodePage = 66,
  DefColWidth = 85,
  ColInfo = 125,
  BoundSheet = 133,
  Country = 140,
  Scl = 160,
  Xf = 224,
};

// Nothing for an id that the format does not have.
std::optional<size_t> FixedSize(Id id);

inline constexpr int kVersion = 270;
inline constexpr int kOldestVersion = 256;

// The index of the first FORMAT record.
inline constexpr int kFirstCustomFormat = 233;

}  // namespace pxl

// The workbook's number format for an index of the file, whose FORMAT records became `custom`.
int MapPxlFormatIndex(int index, std::span<const int> custom);

// Up to the length of its name.
void EncodePxlFont(const FontRecord& font, ByteWriter& out);
FontRecord DecodePxlFont(ByteReader& in);

void EncodePxlXf(const CellFormat& format, ByteWriter& out);
// The number format is still the file's index.
CellFormat DecodePxlXf(ByteReader& in);

}  // namespace qalt
