/*
 * Reads and writes a table of fixed-length records through one record buffer and a list of fields.
 * Reading starts with Open, which takes the lengths and the fields from the header; ReadRecord
 * then loads the buffer and GetFieldText decodes parts of it. Writing defines every field before
 * Create, which sizes the header and the buffer from them, and then fills and appends the buffer
 * once per record. Close comes last, because Create leaves the first block as zeros and the count
 * is final only then.
 */
#include "files/dbase/dbf_file.h"

#include <algorithm>
#include <array>

#include "files/byte_reader.h"
#include "files/byte_writer.h"
#include "files/save_losses.h"
#include "model/foundation/error_status.h"
#include "model/foundation/locale_settings.h"
#include "platform/clock.h"

namespace qalt {
namespace {

constexpr uint8_t kVersion = 3;
constexpr size_t kBlockSize = 32;  // Of the header, and of each descriptor.
constexpr size_t kStampSize = 4;   // The version and the date.
constexpr size_t kNameSize = DbfField::kMaxNameLength + 1;
constexpr size_t kDeletionMarkSize = 1;
constexpr uint8_t kEndOfFields = 0x0D;
constexpr uint8_t kEndOfFile = 0x1A;
constexpr int kFirstYear = 2000;

std::string_view UpToNul(std::string_view text) { return text.substr(0, text.find('\0')); }

// For all blanks the search gives npos, which substr would reject, so it is brought down to the
// size and the result is empty.
std::string_view TrimLeadingBlanksAnsi(std::string_view text) {
  return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

// For all blanks npos + 1 wraps to 0, which gives an empty text.
std::string_view TrimTrailingBlanksAnsi(std::string_view text) {
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

bool IsAllBlanks(std::string_view text) { return TrimLeadingBlanksAnsi(text).empty(); }

}  // namespace

bool DbfFile::Open() {
  // The second test keeps every field within the record, so GetFieldText cannot slice past the
  // buffer. It also rejects a record length of zero, as the deletion mark alone takes a byte.
  // PositionOf the count is where the last record ends.
  const bool is_sound =
      ReadHeader() && FieldsEnd() <= record_.size() && PositionOf(record_count_) <= stream_.Size();
  return (is_sound && !HasLostItsEnd()) || ErrorStatus::Set(Error::FileRead);
}

// A file whose end was lost may go on with zeros to its old size, from within its records: it is
// as damaged as one that ends before them. Zeros that follow the records are padding.
bool DbfFile::HasLostItsEnd() {
  const size_t records_end = PositionOf(record_count_);
  const ZeroTail tail = stream_.FindZeroTail();
  // With records that end at 1000 and a tail size of 1200, zeros from 900 on mean damage, while
  // zeros from 1000 on are padding.
  return records_end < tail.size && tail.start < records_end;
}

bool DbfFile::ReadHeader() {
  std::array<uint8_t, kBlockSize> block;
  if (!ReadAt(0, block)) return false;
  ByteReader header(block);
  header.Skip(kStampSize);
  record_count_ = header.U32();
  header_length_ = header.U16();
  // The record length is kept only as the size of this buffer, and PositionOf multiplies by it.
  record_.resize(header.U16());

  // The strict comparison leaves room for the end mark. A header of 97 bytes has descriptors at 32
  // and 64, and the loop stops at 96.
  for (size_t position = kBlockSize; position + kBlockSize < header_length_;
       position += kBlockSize) {
    if (!ReadAt(position, block)) return false;
    // Later versions keep other things in the header, after the fields.
    if (block.front() == kEndOfFields) break;
    ByteReader descriptor(block);
    const std::string_view name =
        UpToNul(descriptor.Chars(kNameSize)).substr(0, DbfField::kMaxNameLength);
    const auto type = static_cast<DbfType>(descriptor.U8());
    // The stored offset is passed over, since DefineField works out its own from the lengths.
    descriptor.Skip(sizeof(uint32_t));
    // Braces evaluate from left to right, so the length is read before the decimals.
    DefineField({platform::FromCodePage(name, code_page_), type, descriptor.U8(), descriptor.U8()});
  }
  // Fields without a length would make millions of cells out of a few bytes.
  return header_length_ > kBlockSize && std::ranges::count(fields_, 0, &DbfField::length) == 0;
}

bool DbfFile::ReadRecord(size_t index) {
  // An index past the last record gives false without touching the stream, which lets a caller
  // loop until it fails.
  return index < record_count_ && ReadAt(PositionOf(index), record_);
}

// Leading blanks are dropped only from numbers, which are padded on the left; in other types they
// belong to the text. With a decimal comma, "   12.50" becomes "12,50", ready to be parsed as
// typed input.
std::u16string DbfFile::GetFieldText(int index) const {
  const DbfField& field = fields_[index];
  const std::string_view bytes = UpToNul(AsChars(record_).substr(field.offset, field.length));
  if (IsAllBlanks(bytes)) return {};
  const bool is_number = field.type == DbfType::Number || field.type == DbfType::Float;
  std::u16string text = platform::FromCodePage(
      TrimTrailingBlanksAnsi(is_number ? TrimLeadingBlanksAnsi(bytes) : bytes), code_page_);
  if (is_number) std::ranges::replace(text, u'.', CurrentLocale().decimal_separator);
  return text;
}

// Fields lie end to end after the deletion mark: lengths of 10 and 4 get the offsets 1 and 11, and
// the record is 15 bytes long.
void DbfFile::DefineField(DbfField field) {
  field.offset = FieldsEnd();
  fields_.push_back(std::move(field));
}

void DbfFile::Create() {
  header_length_ = kBlockSize * (fields_.size() + 1) + sizeof kEndOfFields;
  record_.resize(FieldsEnd());

  // The header's own fields are known only at the end.
  ByteWriter header;
  header.Zeros(kBlockSize);
  for (const DbfField& field : fields_) {
    // Fixed before anything is written, so that the zeros below fill each descriptor to exactly
    // one block.
    const size_t end = header.size() + kBlockSize;
    const std::string name =
        platform::ToCodePage(field.name, code_page_).substr(0, DbfField::kMaxNameLength);
    // The name takes at most 10 of its 11 bytes, so a NUL always follows it.
    header.Chars(name).Zeros(kNameSize - name.size());
    header.Put(field.type).U32(field.offset).U8(field.length).U8(field.decimals);
    header.Zeros(end - header.size());
  }
  stream_.Write(header.U8(kEndOfFields).bytes());
}

// Needed before each record is filled, because SetFieldText overwrites only as many bytes as its
// text has. It also blanks the deletion mark, which marks the record as not deleted.
void DbfFile::BlankRecord() { std::ranges::fill(record_, ' '); }

void DbfFile::SetFieldText(int index, std::u16string_view whole) {
  const DbfField& field = fields_[index];
  std::u16string_view text = whole.substr(0, field.length);
  std::string bytes = platform::ToCodePage(text, code_page_);
  // The first cut counts UTF-16 units, but a unit may take several bytes. Four two-byte characters
  // for a field of 5 bytes shrink from 8 bytes to 6 and then 4, and the fifth byte stays blank.
  while (bytes.size() > field.length) {
    text.remove_suffix(1);
    bytes = platform::ToCodePage(text, code_page_);
  }
  if (text.size() < whole.size()) SaveLosses::Note(SaveLosses::Kind::TextsCut);
  SaveLosses::NoteCharacters(text);
  std::ranges::copy(bytes, record_.data() + field.offset);
}

void DbfFile::AppendRecord() { WriteRecordAt(record_count_++); }

void DbfFile::Close() {
  StampDate();
  // The end mark goes right after the last record, wherever patching the header left the stream.
  MoveTo(PositionOf(record_count_));
  stream_.Write(BytesOf(kEndOfFile));
}

void DbfFile::StampDate() {
  const platform::SystemTime now = platform::UniversalTime();
  ByteWriter header;
  header.U8(kVersion).U8(now.year - kFirstYear).U8(now.month).U8(now.day);
  // These 12 bytes have the order in which ReadHeader takes them. The rest of the block keeps the
  // zeros from Create.
  stream_.PatchAt(0, header.U32(record_count_).U16(header_length_).U16(record_.size()).bytes());
}

bool DbfFile::ReadAt(size_t position, std::span<uint8_t> buffer) {
  MoveTo(position);
  return stream_.ReadExactly(buffer);
}

void DbfFile::WriteRecordAt(size_t index) {
  MoveTo(PositionOf(index));
  stream_.Write(record_);
}

size_t DbfFile::FieldsEnd() const {
  return fields_.empty() ? kDeletionMarkSize : fields_.back().offset + fields_.back().length;
}

// A seek would empty the stream's buffer.
void DbfFile::MoveTo(size_t position) {
  if (position != stream_.position()) stream_.Seek(position);
}

}  // namespace qalt
