// The records of an Excel workbook stream.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "files/byte_reader.h"
#include "files/excel/biff.h"
#include "files/stream.h"
#include "model/cell_value.h"

namespace qalt {

struct XlsRecord {
  biff::Type type;
  ByteReader body;  // Valid until the next record is read. Whoever finds it damaged fails it.
};

struct BoundSheet {
  uint32_t offset;  // Of its BOF in the stream.
  uint8_t visibility;
  bool is_worksheet;
  std::u16string name;
};

// Whatever is damaged raises Error::FileRead.
class XlsInput {
 public:
  explicit XlsInput(Stream& stream) : stream_(stream) {}

  // Reads the first BOF, which tells the dialect. Any other start is an unsupported version.
  bool ReadFirstBof();
  Dialect dialect() const { return dialect_; }

  // The next record of the substream. Null at its EOF, and once an error is pending.
  XlsRecord* NextRecord();
  // Moves into the next substream, and tells its kind.
  std::optional<biff::Substream> NextSubstream();
  void SkipSubstream();

  BoundSheet ReadBoundSheet(ByteReader& body) const;
  void ReadCodePage(ByteReader& body) const;
  // Reads the shared strings, which stay in the string pool for as long as this object lives.
  void ReadXlsSst();
  const CellValue* SharedString(size_t index) const {
    return std::cmp_less(index, shared_strings_.size()) ? &*shared_strings_[index] : nullptr;
  }

  // These go on from the body of the last record into the CONTINUE records after it.
  uint8_t U8();
  uint16_t U16() { return Get<uint16_t>(); }
  uint32_t U32() { return Get<uint32_t>(); }
  // A string of the dialect that has 16 bits for its length. Valid until the next one is read.
  std::u16string_view ReadString();
  std::u16string_view ReadCharacters(size_t count);
  bool ok() const { return record_.body.ok(); }

 private:
  template <typename T>
  T Get();
  bool ReadRecord();
  bool Continue();
  Bytes TakeUpTo(size_t size);
  void DecodeByteStringU16(size_t size);

  Stream& stream_;
  Dialect dialect_ = Dialect::Biff8;
  XlsRecord record_{biff::Type::Eof, ByteReader({})};
  std::u16string text_;
  GrowArray<OwnedValue> shared_strings_;
};

template <typename T>
T XlsInput::Get() {
  if (record_.body.remaining() >= sizeof(T)) return record_.body.Get<T>();
  std::array<uint8_t, sizeof(T)> bytes;
  for (uint8_t& byte : bytes) byte = U8();
  return LoadUnaligned<T>(bytes.data());
}

}  // namespace qalt
