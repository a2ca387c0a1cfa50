// A dBase III table in a stream: a header, field descriptors and records of one length.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "files/stream.h"
#include "platform/code_page.h"

namespace qalt {

// A file may name other types too.
enum class DbfType : char {
  Character = 'C',
  Date = 'D',
  Float = 'F',
  Logical = 'L',
  Memo = 'M',
  Number = 'N',
};

struct DbfField {
  static constexpr size_t kMaxNameLength = 10;

  std::u16string name;
  DbfType type = DbfType::Character;
  size_t length = 0;  // Bytes.
  int decimals = 0;
  size_t offset = 0;  // Within a record. The table sets it.
};

// Failures go to the error status.
class DbfFile {
 public:
  DbfFile(Stream& stream, platform::CodePage code_page) : stream_(stream), code_page_(code_page) {}

  const std::vector<DbfField>& fields() const { return fields_; }
  size_t record_count() const { return record_count_; }

  // ---- Reading

  // Error::FileRead unless the header makes sense and the stream holds all of its records.
  bool Open();
  // Makes that record the current one.
  bool ReadRecord(size_t index);
  // Without its padding. A number has the locale's decimal separator.
  std::u16string GetFieldText(int index) const;

  // ---- Writing: the fields, Create, the records, Close

  void DefineField(DbfField field);
  void Create();
  void BlankRecord();
  // As many whole characters as the field holds. What is cut off, and the characters, are noted
  // for a save that is watched.
  void SetFieldText(int index, std::u16string_view whole);
  void AppendRecord();
  void Close();

 private:
  bool ReadHeader();
  bool ReadAt(size_t position, std::span<uint8_t> buffer);
  bool HasLostItsEnd();
  void WriteRecordAt(size_t index);
  void StampDate();
  size_t FieldsEnd() const;
  size_t PositionOf(size_t index) const { return header_length_ + index * record_.size(); }
  void MoveTo(size_t position);

  Stream& stream_;
  platform::CodePage code_page_;
  std::vector<DbfField> fields_;
  size_t header_length_ = 0;
  size_t record_count_ = 0;
  std::vector<uint8_t> record_;
};

}  // namespace qalt
