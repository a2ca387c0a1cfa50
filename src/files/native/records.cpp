/*
 * Writes single records, checks the header and holds the field formats that the record bodies
 * share. ReadHeader takes the first record of a stream and decides whether this version can read
 * the rest. Texts have two forms, one with its size in front, which can also be missing, and one
 * that just ends with a zero unit.
 */
#include "files/native/records.h"

#include "model/foundation/error_status.h"

namespace qalt::native {
namespace {

// Sizes of real texts are even, as their units have two bytes, so 1 is free for this.
constexpr uint32_t kMissingTextSize = 1;

}  // namespace

void RecordWriter::Write(RecordType type, const ByteWriter& body) {
  if (body.size() > kMaxBodySize) {
    ErrorStatus::Set(Error::RecordTooLong);
  } else {
    stream_.WriteRecord(static_cast<uint16_t>(type), body.bytes());
  }
}

void RecordWriter::WriteHeader() {
  Write(RecordType::Header, Body().U16(kVersion).U16(kVersion).U16(kVersion).U16(kMaxBodySize));
}

std::optional<Header> ReadHeader(Stream& stream) {
  const std::optional<Record> record = [&] {
    // Too short a file is not a damaged one, but one of another kind.
    const ErrorAttempt attempt;
    return stream.ReadRecord();
  }();
  // With no record, or one of another type, the reader gets an empty body. Its reads fail, which
  // leads to Error::NotQaltFormat below.
  ByteReader body(record && RecordType{record->type} == RecordType::Header ? record->body
                                                                           : Bytes());
  const int version = body.U16();
  const bool is_newer = body.U16() > kVersion;
  const bool needs_newer = body.U16() > kVersion;
  // A newer version alone is let through with is_newer set; it is refused only if the third number
  // is above kVersion too.
  if (body.ok() && !(is_newer && needs_newer)) return Header{version, is_newer};
  ErrorStatus::Set(body.ok() ? Error::NewerVersionRefused : Error::NotQaltFormat);
  return std::nullopt;
}

ByteWriter& PutCountedTextField(ByteWriter& body, std::optional<std::u16string_view> text) {
  if (!text) return body.U32(kMissingTextSize).Zeros(kMissingTextSize);
  return body.U32((text->size() + 1) * sizeof(char16_t)).Utf16(*text).U16(0);
}

std::u16string TakeCountedTextField(ByteReader& body) {
  const uint32_t size = body.U32();
  if (size == kMissingTextSize) {
    body.Skip(kMissingTextSize);
    return {};
  }
  if (size == 0 || size % sizeof(char16_t) != 0) body.Fail();
  // The size counts bytes and includes the closing zero: "abc" is saved with 8, and 8 / 2 - 1
  // gives its 3 units.
  std::u16string text = body.Utf16(size / sizeof(char16_t) - 1);
  if (body.U16() != 0) body.Fail();
  return text;
}

ByteWriter& PutTextField(ByteWriter& body, std::u16string_view text) {
  // A zero inside the text would end it early when read, so the text is cut there.
  return body.Utf16(text.substr(0, text.find(u'\0'))).U16(0);
}

std::u16string TakeTextField(ByteReader& body) {
  std::u16string text;
  while (const char16_t unit = body.U16()) text += unit;
  return text;
}

ByteWriter& PutByteBlockField(ByteWriter& body, Bytes bytes) {
  // A zero byte after an odd block keeps the field even: 5 bytes take 2 + 5 + 1 = 8.
  return body.U16(bytes.size()).Append(bytes).Zeros(bytes.size() % 2);
}

Bytes TakeByteBlockField(ByteReader& body) {
  const Bytes bytes = body.Take(body.U16());
  body.Skip(bytes.size() % 2);
  return bytes;
}

ByteWriter& PutCorners(ByteWriter& body, const CellRange& range) {
  return body.U16(range.first_row)
      .U16(range.first_column)
      .U16(range.last_row)
      .U16(range.last_column);
}

CellRange TakeCorners(ByteReader& body) {
  const CellRange range{body.U16(), body.U16(), body.U16(), body.U16()};
  if (!range.Normalized().IsOnSheet()) body.Fail();
  return body.ok() ? range.Normalized() : CellRange();
}

std::vector<CellRange> TakeAreas(ByteReader& body) {
  std::vector<CellRange> areas = TakeUncheckedAreas(body);
  if (!std::ranges::all_of(areas, [](const CellRange& area) { return area.IsOnSheet(); })) {
    body.Fail();
  }
  return areas;
}

}  // namespace qalt::native
