// The record types of the native format, its header, and the fields that its records share.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "files/byte_reader.h"
#include "files/byte_writer.h"
#include "files/shared_fields.h"
#include "files/stream.h"
#include "model/cell_range.h"

namespace qalt::native {

enum class RecordType : uint16_t {
  Header = 1,
  End = 2,
  StringCount = 3,
  String = 4,
  SheetStart = 5,
  SheetName = 7,
  Font = 8,
  LegacyCellFormat = 9,
  BlockSize = 10,
  Row = 11,
  CodeCount = 12,
  Code = 13,
  View = 14,
  ColumnRun = 15,
  FormatCounts = 16,
  NumberFormat = 17,
  DateTimeFormat = 18,
  CodePage = 19,
  NameCount = 20,
  Name = 21,
  Selection = 22,
  WorkbookProtection = 23,
  SheetProtection = 24,
  Task = 25,
  FilterRange = 26,
  FilterCriterion = 27,
  Password = 28,
  Palette = 29,
  CellFormat = 30,
  MergedAreas = 31,
  Validation = 32,
  Book = 33,
  BookCount = 34,
  Visibility = 35,
  PageHeader = 36,
  PageFooter = 37,
  LeftMargin = 38,
  RightMargin = 39,
  TopMargin = 40,
  BottomMargin = 41,
  PageSetup = 42,
  SheetTabs = 43,
  DefaultRowHeight = 0x0225,
  FirstTrailer = 0x8000,  // This type and all above it follow the last sheet.
  ActiveSheet = 0x8001,
};

inline constexpr int kVersion = 3;
inline constexpr size_t kMaxBodySize = 16384;
// The longest text that a record holds alone, in a counted field.
inline constexpr size_t kMaxRecordTextLength =
    (kMaxBodySize - sizeof(uint32_t)) / sizeof(char16_t) - 1;
inline constexpr size_t kMaxAreasPerRecord = 1000;

// Builds one record after the other, and writes each to a stream:
//
//   out.Write(RecordType::CodePage, out.Body().U32(code_page));
class RecordWriter {
 public:
  explicit RecordWriter(Stream& stream) : stream_(stream) {}

  // An empty body, in place of the last one.
  ByteWriter& Body() { return body_.Clear(); }
  // A body too long for the format is Error::RecordTooLong.
  void Write(RecordType type, const ByteWriter& body = {});
  void WriteHeader();

 private:
  Stream& stream_;
  ByteWriter body_;
};

struct Header {
  int version = 0;
  bool is_newer = false;  // Written by a later Qalt, so that some of it may be lost here.
};

// Nothing, with Error::NotQaltFormat or Error::NewerVersionRefused, when the rest cannot be read.
std::optional<Header> ReadHeader(Stream& stream);

// Each Put returns its writer, and each Take fails its reader on a field that makes no sense.

// {u32 bytes, units, NUL}. A missing text has a form of its own, and reads as an empty one.
ByteWriter& PutCountedTextField(ByteWriter& body, std::optional<std::u16string_view> text);
std::u16string TakeCountedTextField(ByteReader& body);
// {units, NUL}.
ByteWriter& PutTextField(ByteWriter& body, std::u16string_view text);
std::u16string TakeTextField(ByteReader& body);
// {u16 count, bytes, padding to an even count}.
ByteWriter& PutByteBlockField(ByteWriter& body, Bytes bytes);
Bytes TakeByteBlockField(ByteReader& body);

// The first cell and then the last.
ByteWriter& PutCorners(ByteWriter& body, const CellRange& range);
CellRange TakeCorners(ByteReader& body);
// As PutAreas wrote them.
std::vector<CellRange> TakeAreas(ByteReader& body);

// An enumerator, stored in 32 bits, from 0 to `last`.
template <typename Enum>
Enum TakeKind(ByteReader& body, Enum last) {
  const uint32_t kind = body.U32();
  if (kind > static_cast<uint32_t>(last)) body.Fail();
  return body.ok() ? static_cast<Enum>(kind) : Enum{};
}

}  // namespace qalt::native
