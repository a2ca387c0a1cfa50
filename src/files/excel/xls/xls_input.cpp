#include "files/excel/xls/xls_input.h"

#include "files/excel/biff_strings.h"
#include "files/excel/cell_fields.h"
#include "model/foundation/error_status.h"

namespace qalt {
namespace {

using biff::Type;

constexpr size_t kLongestBody = 10000;
constexpr size_t kMaxSharedStringLength = 2048;

}  // namespace

bool XlsInput::ReadRecord() {
  if (!ok()) return ErrorStatus::Set(Error::FileRead);
  if (ErrorStatus::IsPending()) return false;
  const std::optional<Record> record = stream_.ReadRecord();
  if (!record || record->body.size() > kLongestBody) return ErrorStatus::Set(Error::FileRead);
  record_ = {Type{record->type}, ByteReader(record->body)};
  return true;
}

bool XlsInput::ReadFirstBof() {
  if (!ReadRecord()) return false;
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
  return {.offset = body.U32(),
          .visibility = static_cast<uint8_t>(kVisibility.Get(body.U8())),
          .is_worksheet = kKind.Get(body.U8()) == 0,
          .name = DecodeStringU8(dialect_, body)};
}

void XlsInput::ReadCodePage(ByteReader& body) const {
  if (dialect_ == Dialect::Biff5) AdoptCodePage(body.U16());
}

void XlsInput::ReadXlsSst() {
  U32();  // How many cells use them.
  for (uint32_t left = U32(); left > 0 && ok() && !ErrorStatus::IsPending(); --left) {
    shared_strings_.push_back(OwnedValue::Text(CutText(ReadString(), kMaxSharedStringLength)));
  }
}

// Makes sure that the body has a byte left.
bool XlsInput::Continue() {
  while (ok() && record_.body.AtEnd()) {
    if (!ReadRecord() || record_.type != Type::Continue) record_.body.Fail();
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

void XlsCellReader::ReadSubstream() {
  while (XlsRecord* record = input_.NextRecord()) {
    switch (record->type) {
      case Type::Bof: input_.SkipSubstream(); break;
      case Type::MulRk:
      case Type::MulBlank: ReadCellRun(record->type == Type::MulRk, record->body); break;
      case Type::String:
      case Type::String2:
        if (awaits_text_) TakeTextResult(*awaits_text_, OwnedValue::Text(input_.ReadString()));
        awaits_text_.reset();
        break;
      default:
        if (!ReadExcelCell(record->type, record->body)) TakeOtherRecord(*record);
    }
  }
}

// False for a record that is not that of one cell.
bool XlsCellReader::ReadExcelCell(Type type, ByteReader& body) {
  const auto read_place = [&] {
    const Place place{{.row = body.U16(), .column = body.U16()}, body.U16()};
    // There is nothing to lose in a format beyond the last column.
    if (!place.at.IsOnSheet() && type != Type::Blank && type != Type::Blank2) body.Fail();
    return place;
  };
  const auto read_cell = [&](auto read_value) {
    const Place place = read_place();
    OwnedValue value = read_value();
    if (body.ok() && place.at.IsOnSheet()) TakeValue(place, std::move(value));
  };

  switch (type) {
    case Type::Blank:
    case Type::Blank2: read_cell([] { return CellValue{}; }); break;
    case Type::BoolErr:
    case Type::BoolErr2: read_cell([&] { return ReadBoolErr(body); }); break;
    case Type::Number: read_cell([&] { return DecodeNumber(body.F64()); }); break;
    case Type::Rk: read_cell([&] { return DecodeNumber(DecodeRkNumber(body.U32())); }); break;
    case Type::Label:
    case Type::RString: read_cell([&] { return OwnedValue::Text(input_.ReadString()); }); break;
    case Type::LabelSst:
      read_cell([&] {
        const CellValue* text = input_.SharedString(body.U32());
        if (!text) body.Fail();
        return text ? *text : CellValue{};
      });
      break;
    case Type::Formula:
    case Type::Formula3:
    case Type::Formula4: ReadFormula(read_place(), body); break;
    default: return false;
  }
  return true;
}

void XlsCellReader::ReadFormula(Place place, ByteReader& body) {
  constexpr size_t kOptionsSize = 6;
  const CellValue result = ReadFormulaResult(body);
  body.Skip(kOptionsSize);
  const Bytes tokens = body.Take(body.U16());
  if (!body.ok()) return;
  awaits_text_ = result.IsText() ? std::optional(place) : std::nullopt;
  TakeFormula(place, result, tokens);
}

// The cells lie side by side, and the record ends with the column of the last.
void XlsCellReader::ReadCellRun(bool has_numbers, ByteReader& body) {
  CellPosition at{.row = body.U16(), .column = body.U16()};
  for (; body.remaining() > sizeof(uint16_t); ++at.column) {
    const int xf = body.U16();
    const CellValue value = has_numbers ? DecodeNumber(DecodeRkNumber(body.U32())) : CellValue{};
    if (has_numbers && !at.IsOnSheet()) body.Fail();
    if (body.ok() && at.IsOnSheet()) TakeValue({at, xf}, value);
  }
}

}  // namespace qalt
