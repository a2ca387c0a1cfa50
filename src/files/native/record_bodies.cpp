/*
 * Turns the larger records into bytes and back. Each Put writes its fields in the order and the
 * widths in which the matching Take reads them, so the two have to change together. The Takes move
 * one shared reader forward, which makes the order of their reads part of the format. A value out
 * of range is either forced into its range or fails the reader, and what a Take returns after a
 * failure counts for nothing.
 */
#include "files/native/record_bodies.h"

#include <algorithm>
#include <cmath>

namespace qalt::native {
namespace {

// It stands where a value kind would, so no kind may have the value 12, and none may reach the bit
// of the formula mark.
constexpr uint8_t kEmptySlot = 12;
constexpr uint8_t kFormulaMark = 0x80;
constexpr uint16_t kRowMark = 0x100;  // Set in the flags of every row.

// In place of a number format's decimals.
constexpr uint8_t kTextFormatMark = 254;
constexpr uint8_t kGeneralNumberMark = 255;

constexpr size_t kFaceFieldUnits = FontRecord::kMaxFaceLength + 1;

void PutCell(ByteWriter& body, const SavedRow::Cell& cell) {
  const CellValue& value = cell.value;
  // An empty slot takes a single byte. A format alone is enough to make it a full cell.
  if (value.IsEmpty() && !cell.code && cell.format == kNoFormat) {
    body.U8(kEmptySlot);
    return;
  }
  // The mark joins the kind and the formula bit. A number with a formula takes 15 bytes: 1 for the
  // mark, 2 for the format, 8 for the value and 4 for the code.
  body.U8(static_cast<uint8_t>(value.kind) | (cell.code ? kFormulaMark : 0)).U16(cell.format);
  if (value.kind == ValueKind::Logical) body.U8(value.logical());
  if (value.IsError()) body.U8(value.integer());
  if (value.IsText()) body.U32(value.string_index());
  if (value.IsNumberOrDate()) body.F64(value.number());
  if (cell.code) body.U32(*cell.code);
}

CellValue TakeValue(ByteReader& body, ValueKind kind) {
  switch (kind) {
    case ValueKind::Empty: return {};
    case ValueKind::Logical: return CellValue::Logical(body.U8() != 0);
    case ValueKind::Error: return CellValue::Error(DefinedErrorOrNA(body.U8()));
    case ValueKind::Text: return CellValue::PooledText(body.I32());
    case ValueKind::Number:
    case ValueKind::DateTime: {
      const double number = body.F64();
      // A NaN does not fail the record; the cell gets an error value instead.
      return std::isnan(number) ? CellValue::Error(ErrorValue::Num) : CellValue::Make(kind, number);
    }
    // How many bytes an unknown kind takes can't be told, so the cells after it could not be
    // found.
    default: body.Fail(); return {};
  }
}

SavedRow::Cell TakeCell(ByteReader& body) {
  const uint8_t mark = body.U8();
  if (mark == kEmptySlot) return {};
  SavedRow::Cell cell{.format = body.I16()};
  // Without the formula bit the mark is the kind: 0x84 is kind 4 with a formula, whose code
  // follows the value.
  cell.value = TakeValue(body, static_cast<ValueKind>(mark & ~kFormulaMark));
  if (mark & kFormulaMark) cell.code = body.U32();
  return cell;
}

// An empty text is written as a missing one. TakeCountedTextField gives an empty string for both,
// so nothing is lost.
ByteWriter& PutTaskText(ByteWriter& body, std::u16string_view text) {
  return PutCountedTextField(body, text.empty() ? std::nullopt : std::optional(text));
}

// Used in both directions: PutView sets the flag of an axis only if this holds, and TakeView fails
// a flag for which it does not.
bool HasFrozenLines(const AxisView& view, Axis axis) {
  return view.frozen && view.first_frozen >= 0 && view.first_frozen <= view.last_frozen &&
         view.last_frozen <= LastLine(axis);
}

}  // namespace

ByteWriter& PutRow(ByteWriter& body, const SavedRow& row) {
  body.U16(row.row).U16(row.first_column).U16(row.end_column());
  body.U16(row.height).U16(row.flags | kRowMark).U16(row.format);
  for (const SavedRow::Cell& cell : row.cells) PutCell(body, cell);
  return body;
}

SavedRow TakeRow(ByteReader& body) {
  // Braced initializers are evaluated from left to right, so these reads follow the order of the
  // fields. The arguments of a function call would not guarantee that.
  SavedRow row{.row = body.U16(), .first_column = body.U16()};
  const int end_column = body.U16();
  row.height = body.U16();
  row.flags = body.U16() & ~kRowMark;
  row.format = body.U16();
  if (row.first_column > kColumnCount || end_column > kColumnCount) body.Fail();
  // The end column is one past the last cell: a first column of 2 and an end of 5 make three
  // cells, and an end before the first makes none. The check above limits the row to kColumnCount
  // cells before memory is taken for them.
  if (body.ok()) row.cells.resize(std::max(end_column - row.first_column, 0));
  for (SavedRow::Cell& cell : row.cells) cell = TakeCell(body);
  return row;
}

ByteWriter& PutRule(ByteWriter& body, const ValidationRule& settings, const SavedFormulas& formulas,
                    std::span<const CellRange> areas) {
  body.U32(settings.flags).U32(0);
  PutTextField(body, settings.input_title);
  PutTextField(body, settings.error_title);
  PutTextField(body, settings.input_message);
  PutTextField(body, settings.error_message);
  for (const auto& formula : formulas) PutByteBlockField(body, formula);
  body.U16(settings.items.size());
  for (const std::u16string& item : settings.items) PutTextField(body, item);
  return PutAreas(body, areas);
}

SavedRule TakeRule(ByteReader& body) {
  SavedRule rule;
  ValidationRule& settings = rule.settings;
  settings.flags = body.U32();
  // PutRule fills these four bytes with zero.
  body.Skip(sizeof(uint32_t));
  settings.input_title = TakeTextField(body);
  settings.error_title = TakeTextField(body);
  settings.input_message = TakeTextField(body);
  settings.error_message = TakeTextField(body);
  for (auto& formula : rule.formulas) {
    const Bytes tokens = TakeByteBlockField(body);
    formula.assign(tokens.begin(), tokens.end());
  }
  // The count comes from the record, so a body that runs out has to end the loop early.
  for (int count = body.U16(); count > 0 && body.ok(); --count)
    settings.items.Add(TakeTextField(body));
  rule.areas = TakeAreas(body);
  if (!settings.HasKnownKinds()) body.Fail();
  return rule;
}

ByteWriter& PutColumnRun(ByteWriter& body, const ColumnRun& run) {
  return body.U16(run.first)
      .U16(run.last)
      .U32(run.info.width)
      .U16(run.info.format)
      .U16(run.info.flags);
}

ColumnRun TakeColumnRun(ByteReader& body) {
  const ColumnRun run{.first = body.U16(),
                      .last = body.U16(),
                      .info = {.width = std::clamp<int>(body.I32(), ColumnInfo().width, UINT16_MAX),
                               .format = body.U16(),
                               .flags = body.U16()}};
  if (run.first > run.last || run.last > kLastColumn) body.Fail();
  return run;
}

ByteWriter& PutFont(ByteWriter& body, const FontRecord& font) {
  const auto face = std::u16string_view(font.face).substr(0, FontRecord::kMaxFaceLength);
  body.U8(font.reserved_byte).U8(font.underline).U16(font.options).U16(font.height).U16(font.color);
  body.U16(font.weight).U16(font.reserved_word).U8(font.family).U8(font.character_set);
  // The face fills a field of fixed size. It is one unit shorter at most, so a zero always follows
  // it. The length at the end is not read by TakeFont, which goes by that zero.
  return body.Utf16(face).Zeros((kFaceFieldUnits - face.size()) * sizeof(char16_t)).U8(face.size());
}

FontRecord TakeFont(ByteReader& body) {
  FontRecord font{.reserved_byte = body.U8(),
                  .underline = body.U8(),
                  .options = body.U16(),
                  .height = body.U16(),
                  .color = body.U16(),
                  .weight = body.U16(),
                  .reserved_word = body.U16(),
                  .family = body.U8(),
                  .character_set = body.U8()};
  const std::u16string field = body.Utf16(kFaceFieldUnits);
  // If the field holds no zero, find gives npos, and the minimum then cuts the face to
  // kMaxFaceLength.
  font.face = field.substr(0, std::min<size_t>(field.find(u'\0'), FontRecord::kMaxFaceLength));
  return font;
}

ByteWriter& PutNumberFormat(ByteWriter& body, const NumberFormat& format) {
  if (format.kind == NumberFormat::Kind::DateTime) {
    return PutTextField(PutTextField(body, format.date_picture), format.time_picture);
  }
  // The kind General and the `general` flag of a number are two things, with the marks 254 and
  // 255. TakeNumberFormat tells them apart by this byte alone.
  if (format.kind == NumberFormat::Kind::General) {
    body.U8(kTextFormatMark);
  } else {
    body.U8(format.general ? kGeneralNumberMark
                           : std::clamp(format.decimals, 0, kTextFormatMark - 1));
  }
  body.U8(format.thousands);
  for (const Affixes* affixes : {&format.positive, &format.negative}) {
    PutTextField(PutTextField(body, affixes->prefix), affixes->suffix);
  }
  return body;
}

NumberFormat TakeNumberFormat(ByteReader& body) {
  const uint8_t decimals = body.U8();
  const bool thousands = body.U8() != 0;
  const Affixes positive{TakeTextField(body), TakeTextField(body)};
  const Affixes negative{TakeTextField(body), TakeTextField(body)};
  // The fields after the mark are written for this kind too, but it has no use for them.
  if (decimals == kTextFormatMark) return NumberFormat::InitGeneral();
  const bool general = decimals == kGeneralNumberMark;
  NumberFormat format =
      NumberFormat::InitNumber(general ? 0 : decimals, thousands, positive, negative);
  format.general = general;
  return format;
}

NumberFormat TakeDateTimeFormat(ByteReader& body) {
  // Read into a variable first, since the order in which the arguments of a call are evaluated is
  // not fixed.
  const std::u16string date_picture = TakeTextField(body);
  return NumberFormat::InitDateTime(date_picture, TakeTextField(body));
}

ByteWriter& PutPalette(ByteWriter& body, const Palette& palette) {
  return PutColors(body, std::span(palette.colors).first(palette.size));
}

Palette TakePalette(ByteReader& body) {
  Palette palette;
  palette.changed = true;
  // PutPalette later writes just as many colors as this size says.
  palette.size = TakeColors(body, palette.colors);
  return palette;
}

ByteWriter& PutTrigger(ByteWriter& body, const ReferenceArea& trigger) {
  body.U8(0).U8(trigger.book).U8(trigger.first_sheet).U8(trigger.last_sheet);
  PutCorners(body, trigger.range);
  return body;
}

ReferenceArea TakeTrigger(ByteReader& body) {
  body.Skip(1);
  const ReferenceArea trigger{
      body.U8(), body.U8(), body.U8(), {body.U16(), body.I16(), body.U16(), body.I16()}};
  // An empty trigger is told by its first column alone, and its corners are not checked. Other
  // triggers are normalized for the check only and keep their corners as saved.
  const bool is_empty = trigger.range.first_column == TaskRecord::kNoTriggerColumn;
  if (!is_empty && !trigger.range.Normalized().IsOnSheet()) body.Fail();
  return trigger;
}

ByteWriter& PutTask(ByteWriter& body, const TaskRecord& task) {
  PutTrigger(body, task.trigger);
  // Older versions know these two kinds only, each as a flag.
  body.U32(task.kind == TriggerKind::TapOnCell).U32(task.kind == TriggerKind::MenuItem);
  PutTaskText(body, task.name);
  PutTaskText(body, task.source).U32(static_cast<uint32_t>(task.kind));
  return PutTaskText(body, task.menu_text);
}

TaskRecord TakeTask(ByteReader& body) {
  TaskRecord task{.trigger = TakeTrigger(body)};
  // Passes over the two flags, since the kind after the source covers every kind.
  body.Skip(2 * sizeof(uint32_t));
  task.name = TakeCountedTextField(body);
  task.source = TakeCountedTextField(body);
  task.kind = TakeKind(body, TriggerKind::NewValue);
  task.menu_text = TakeCountedTextField(body);
  return task;
}

ByteWriter& PutCriterion(ByteWriter& body, const FilterCriterion& criterion) {
  body.U32(static_cast<uint32_t>(criterion.kind)).U32(criterion.count).U32(criterion.top);
  body.U32(static_cast<uint32_t>(criterion.first.op)).U32(criterion.needs_both);
  body.U32(static_cast<uint32_t>(criterion.second.op));
  return PutTextField(PutTextField(body, criterion.first.operand), criterion.second.operand);
}

FilterCriterion TakeCriterion(ByteReader& body) {
  FilterCriterion criterion;
  criterion.kind = TakeKind(body, FilterKind::Custom);
  // A count out of range is forced into it, so -3 becomes 0.
  criterion.count = std::clamp(body.I32(), 0, kRowCount);
  criterion.top = body.U32() != 0;
  criterion.first.op = TakeKind(body, FilterOperator::NotContains);
  criterion.needs_both = body.U32() != 0;
  criterion.second.op = TakeKind(body, FilterOperator::NotContains);
  criterion.first.operand = TakeTextField(body);
  // The second condition is in the record even when needs_both is false, so the layout stays the
  // same.
  criterion.second.operand = TakeTextField(body);
  return criterion;
}

ByteWriter& PutView(ByteWriter& body, const Sheet& sheet, int zoom) {
  // The binding goes by position, so the view has to declare its rows before its columns.
  const auto& [rows, columns] = sheet.view;
  // TakeView refuses a zoom outside these limits, so none is written.
  body.U32(std::clamp(zoom, kMinTaskZoom, kMaxTaskZoom));
  body.U8(sheet.show_gridlines).U8(sheet.show_headers).U8(sheet.show_zero_values);
  body.U8(HasFrozenLines(columns, Axis::Columns)).U8(HasFrozenLines(rows, Axis::Rows));
  return PutCorners(
      body, {rows.first_frozen, columns.first_frozen, rows.last_frozen, columns.last_frozen});
}

void TakeView(ByteReader& body, Sheet& sheet) {
  sheet.zoom = sheet.zoom_to_restore = body.I32();
  if (sheet.zoom < kMinTaskZoom || sheet.zoom > kMaxTaskZoom) body.Fail();
  sheet.show_gridlines = body.U8() != 0;
  sheet.show_headers = body.U8() != 0;
  sheet.show_zero_values = body.U8() != 0;
  // The flags have the columns first, while the corners below have the rows first.
  sheet.view.columns.frozen = body.U8() != 0;
  sheet.view.rows.frozen = body.U8() != 0;

  const CellRange frozen{body.U16(), body.U16(), body.U16(), body.U16()};
  for (const Axis axis : kBothAxes) {
    AxisView& view = sheet.view[axis];
    // The corners are written for an axis without frozen lines as well, and are ignored here.
    if (!view.frozen) continue;
    view.first_frozen = frozen.First(axis);
    view.last_frozen = frozen.Last(axis);
    if (!HasFrozenLines(view, axis)) body.Fail();
    view.first_scrolling =
        std::min(std::max(view.first_scrolling, view.last_frozen + 1), LastLine(axis));
  }
}

}  // namespace qalt::native
