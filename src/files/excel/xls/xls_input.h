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

// A damaged record costs only itself: whoever reads it fails its body, and reading goes on with the
// next record, which a string running on past its record does not take. Data that end before a
// record do is damage too, after which nothing more is read; so is a record after which the stream
// holds nothing but zeros, as one does whose end was lost. A record that the data end inside is not
// read at all. Neither raises an error.
class XlsInput {
 public:
  explicit XlsInput(Stream& stream) : stream_(stream) {}

  // Reads the first BOF, which tells the dialect. Any other start is an unsupported version, and
  // none is Error::FileRead.
  bool ReadFirstBof();
  Dialect dialect() const { return dialect_; }

  // The next record of the substream. Null at its EOF, and once an error is pending.
  XlsRecord* NextRecord();
  // Goes on reading at that position of the stream.
  void Seek(size_t position) {
    stream_.Seek(position);
    held_.reset();
  }
  // Moves into the next substream, and tells its kind.
  std::optional<biff::Substream> NextSubstream();
  void SkipSubstream();

  // A damaged one has no name, so that its sheet keeps its place under a name of its own.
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

  // Whether some record so far was damaged, or the data ended early.
  bool found_damage() const { return found_damage_; }

 private:
  template <typename T>
  T Get();
  bool ReadRecord();
  std::optional<Record> NextStreamRecord();
  std::optional<Record> ReadStreamRecord();
  bool Continue();
  Bytes TakeUpTo(size_t size);
  void DecodeByteStringU16(size_t size);

  Stream& stream_;
  Dialect dialect_ = Dialect::Biff8;
  XlsRecord record_{biff::Type::Eof, ByteReader({})};
  std::optional<Record> held_;  // What followed a record whose string ran on; read next.
  std::optional<ZeroTail> zero_tail_;
  bool found_damage_ = false;
  bool has_ended_ = false;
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
