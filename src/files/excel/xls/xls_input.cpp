#include "files/excel/xls/xls_input.h"

#include "files/excel/biff_strings.h"
#include "files/imported_cells.h"
#include "model/foundation/error_status.h"

namespace qalt {
namespace {

using biff::Type;

constexpr size_t kLongestBody = 10000;

}  // namespace

bool XlsInput::ReadRecord() {
  if (!ok()) found_damage_ = true;
  if (ErrorStatus::IsPending()) return false;
  const std::optional<Record> record = NextStreamRecord();
  if (!record) return false;
  record_ = {Type{record->type}, ByteReader(record->body)};
  return true;
}

std::optional<Record> XlsInput::NextStreamRecord() {
  if (held_) return std::exchange(held_, std::nullopt);
  while (!has_ended_ && !ErrorStatus::IsPending()) {
    const std::optional<Record> record = ReadStreamRecord();
    if (record && record->body.size() <= kLongestBody) return record;
    // No sound record is longer. Data that end early end reading; running out of memory is an
    // error.
    found_damage_ = true;
    has_ended_ = !record;
    if (!record && ErrorStatus::code() == Error::FileRead) ErrorStatus::Clear();
  }
  return std::nullopt;
}

// A stream whose end was lost may go on with zeros to its old size. A record, other than an EOF,
// after which nothing but zeros follow was cut there, while zeros after an EOF are padding and
// records of type 0 between others do no harm.
std::optional<Record> XlsInput::ReadStreamRecord() {
  if (!zero_tail_) zero_tail_ = stream_.FindZeroTail();
  const size_t start = stream_.position();
  std::optional<Record> record = stream_.ReadRecord();
  const size_t end = stream_.position();
  if (record && Type{record->type} != Type::Eof && zero_tail_->Cuts(start, end)) {
    record.reset();
    ErrorStatus::Set(Error::FileRead);
  }
  return record;
}

bool XlsInput::ReadFirstBof() {
  if (!ReadRecord()) return ErrorStatus::Set(Error::FileRead);
  const uint16_t version = record_.type == Type::Bof ? record_.body.U16() : 0;
  dialect_ = version == biff::kVersion5 ? Dialect::Biff5 : Dialect::Biff8;
  return version == biff::kVersion5 || version == biff::kVersion8 ||
         ErrorStatus::Set(Error::UnsupportedExcelVersion);
}

XlsRecord* XlsInput::NextRecord() {
  if (!ReadRecord() || record_.type == Type::Eof) return nullptr;
  if (record_.type != Type::FilePass) return &record_;
  ErrorStatus::Set(Error::PasswordProtected);
  return nullptr;
}

std::optional<biff::Substream> XlsInput::NextSubstream() {
  while (ReadRecord()) {
    if (record_.type != Type::Bof) continue;
    record_.body.Skip(sizeof(uint16_t));
    return record_.body.Get<biff::Substream>();
  }
  return std::nullopt;
}

void XlsInput::SkipSubstream() {
  for (size_t depth = 1; depth > 0 && ReadRecord();) {
    if (record_.type == Type::Bof) ++depth;
    if (record_.type == Type::Eof) --depth;
  }
}

BoundSheet XlsInput::ReadBoundSheet(ByteReader& body) const {
  constexpr BitField kVisibility{0, 2};
  constexpr BitField kKind{0, 4};
  BoundSheet sheet{.offset = body.U32(),
                   .visibility = static_cast<uint8_t>(kVisibility.Get(body.U8())),
                   .is_worksheet = kKind.Get(body.U8()) == 0,
                   .name = DecodeStringU8(dialect_, body)};
  if (!body.ok()) sheet.name.clear();
  return sheet;
}

void XlsInput::ReadCodePage(ByteReader& body) const {
  if (dialect_ == Dialect::Biff5) AdoptCodePage(body.U16());
}

void XlsInput::ReadXlsSst() {
  U32();  // How many cells use them.
  for (uint32_t left = U32(); left > 0 && ok() && !ErrorStatus::IsPending(); --left) {
    const std::u16string_view text = ReadString();
    if (ok()) shared_strings_.Add(OwnedValue::Text(CutToCell(text)));
  }
}

// Makes sure that the body has a byte left.
bool XlsInput::Continue() {
  while (ok() && record_.body.AtEnd()) {
    const std::optional<Record> next = NextStreamRecord();
    if (next && Type{next->type} == Type::Continue) {
      record_ = {Type::Continue, ByteReader(next->body)};
    } else {
      held_ = next;
      record_.body.Fail();
    }
  }
  return ok();
}

uint8_t XlsInput::U8() { return Continue() ? record_.body.U8() : 0; }

Bytes XlsInput::TakeUpTo(size_t size) {
  return record_.body.Take(std::min(size, record_.body.remaining()));
}

std::u16string_view XlsInput::ReadString() { return ReadCharacters(U16()); }

std::u16string_view XlsInput::ReadCharacters(size_t count) {
  text_.clear();
  if (dialect_ == Dialect::Biff5) {
    DecodeByteStringU16(count);
    return text_;
  }
  // Some programs end a cell's record without the flags of its empty string.
  const bool in_table = record_.type == Type::Sst || record_.type == Type::Continue;
  if (count == 0 && record_.body.AtEnd() && !in_table) return {};

  auto [unit_size, trailer_size] = UnicodeHeader::Read(*this);
  while (text_.size() < count && ok()) {
    // The characters start again with a flags byte in each record; what follows them does not.
    if (record_.body.AtEnd()) unit_size = UnicodeHeader::UnitSize(U8());
    const Bytes units = TakeUpTo((count - text_.size()) * unit_size);
    if (units.size() % unit_size != 0) record_.body.Fail();
    AppendUnits(units, unit_size, text_);
  }
  while (trailer_size > 0 && Continue()) trailer_size -= TakeUpTo(trailer_size).size();
  return text_;
}

void XlsInput::DecodeByteStringU16(size_t size) {
  std::string bytes;
  while (bytes.size() < size && Continue()) bytes += AsChars(TakeUpTo(size - bytes.size()));
  text_ = WorkbookCodePageToWide(bytes);
}

}  // namespace qalt
