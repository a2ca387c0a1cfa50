/*
 * Turns the records of a worksheet's substream into calls on the derived class. ReadSubstream
 * sends runs of cells to ReadCellRun, tries the rest as single cells in ReadExcelCell, and offers
 * what remains to TakeOtherRecord. Damage is noted by failing the record's body, which costs that
 * record and not the sheet. The one state kept between records is awaits_text_, the place of a
 * formula whose text result is still to come in a String record.
 */
#include "files/excel/xls/xls_cell_reader.h"

#include <algorithm>

#include "files/excel/cell_fields.h"
#include "files/imported_cells.h"

namespace qalt {

using biff::Type;

void XlsCellReader::ReadSubstream() {
  while (XlsRecord* record = input_.NextRecord()) {
    switch (record->type) {
      // An embedded substream has an EOF of its own, which would otherwise end this loop before
      // the sheet's cells are through.
      case Type::Bof: input_.SkipSubstream(); break;
      case Type::MulRk:
      case Type::MulBlank: ReadCellRun(record->type == Type::MulRk, record->body); break;
      case Type::String:
      case Type::String2:
        // A String record that no formula waits for is passed over.
        if (awaits_text_) {
          const std::u16string_view text = input_.ReadString();
          if (input_.ok()) {
            TakeTextResult(*awaits_text_, OwnedValue::Text(CutToResult(text)));
          } else {
            DropCell(awaits_text_->at);
          }
        }
        awaits_text_.reset();
        break;
      default:
        if (!ReadExcelCell(record->type, record->body)) TakeOtherRecord(*record);
    }
  }
  // A formula's text result comes in a record of its own, without which the formula is not whole.
  if (awaits_text_) DropCell(awaits_text_->at);
}

// False for a record that is not that of one cell.
bool XlsCellReader::ReadExcelCell(Type type, ByteReader& body) {
  // Braces evaluate their initializers from left to right, so the three reads keep to the order of
  // the fields: row, column, XF.
  const auto read_place = [&] {
    const Place place{{.row = body.U16(), .column = body.U16()}, body.U16()};
    // There is nothing to lose in a format beyond the last column.
    if (!place.at.IsOnSheet() && type != Type::Blank && type != Type::Blank2) body.Fail();
    return place;
  };
  // The place has to be read before the value, which follows it in the record. A blank beyond the
  // last column is left out without failing the body.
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
    // The body is that of the record which input_ holds, so ReadString goes on right after the
    // place, and a failure in it shows in body.ok().
    case Type::Label:
    case Type::RString:
      read_cell([&] { return OwnedValue::Text(CutToCell(input_.ReadString())); });
      break;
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
  // True for a damaged cell too, which is thus not offered to TakeOtherRecord.
  return true;
}

void XlsCellReader::ReadFormula(Place place, ByteReader& body) {
  constexpr size_t kOptionsSize = 6;
  awaits_text_.reset();
  const CellValue result = ReadFormulaResult(body);
  body.Skip(kOptionsSize);
  const Bytes tokens = body.Take(body.U16());
  if (!body.ok()) return;
  awaits_text_ = result.IsText() ? std::optional(place) : std::nullopt;
  TakeFormula(place, result, tokens);
}

// The cells lie side by side, and the record ends with the column of the last.
void XlsCellReader::ReadCellRun(bool has_numbers, ByteReader& body) {
  const size_t entry_size = sizeof(uint16_t) + (has_numbers ? sizeof(uint32_t) : 0);
  CellPosition at{.row = body.U16(), .column = body.U16()};
  // The lower bound keeps the subtraction from wrapping round when fewer than two bytes are left.
  const size_t entries_size = std::max(body.remaining(), sizeof(uint16_t)) - sizeof(uint16_t);
  const size_t count = entries_size / entry_size;
  // A copy looks ahead, so that the body stays at the first entry. If 20 bytes follow a first
  // column of 4 in a MulRk, 18 of them make 3 entries of 6 bytes, and the last two must say column
  // 6.
  ByteReader last_column = body;
  last_column.Skip(count * entry_size);
  if (count == 0 || last_column.remaining() != sizeof(uint16_t) ||
      last_column.U16() != at.column + count - 1) {
    body.Fail();
  }
  for (size_t left = count; left > 0 && body.ok(); --left, ++at.column) {
    const int xf = body.U16();
    const CellValue value = has_numbers ? DecodeNumber(DecodeRkNumber(body.U32())) : CellValue{};
    // A number beyond the sheet ends the run as damage, but the cells already handed on stay.
    if (has_numbers && !at.IsOnSheet()) body.Fail();
    if (body.ok() && at.IsOnSheet()) TakeValue({at, xf}, value);
  }
}

}  // namespace qalt
