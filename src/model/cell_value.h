// The one tagged value that cells, the value stack, variables and files all hold.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "model/cell_range.h"
#include "model/foundation/blob_pool.h"
#include "model/foundation/bytes.h"

namespace qalt {

struct FormulaCell;
struct ParsedInput;

enum class ValueKind : uint8_t {
  Empty = 0,
  Logical = 1,
  Error = 2,
  Text = 3,
  Number = 4,
  Formula = 5,
  CellRef = 6,       // A cell of the current sheet.
  AreaRef = 7,       // An area of the current sheet.
  SheetCellRef = 8,  // A cell, with its book and sheets.
  SheetAreaRef = 9,  // An area, with its book and sheets.
  ReturnAddress = 10,
  Integer = 11,
  DateTime = 13,
};

enum class ErrorValue : int32_t {
  Null = 0,
  Div0 = 7,
  Val = 15,
  Ref = 23,
  Name = 29,
  Num = 36,
  NA = 42,
};

// "!!Div0" and so on.
std::u16string ErrorValueText(ErrorValue error);
// The errors whose text a formula may hold: the others have no form that reads back.
inline constexpr ErrorValue kErrorLiterals[] = {ErrorValue::NA, ErrorValue::Ref};
// Whether the code is one of the errors above.
bool IsDefinedError(int code);
// The error of that code, or !!NA where it names none.
inline ErrorValue DefinedErrorOrNA(int code) {
  return IsDefinedError(code) ? ErrorValue{code} : ErrorValue::NA;
}

// Twelve plain bytes. A text owns one reference to its entry in the string pool and a formula owns
// its FormulaCell, but assignment copies the bytes alone: it borrows, or it hands over. CopyTo
// makes a second owner and Clear ends one. Outside containers, hold values as OwnedValue.
struct alignas(4) CellValue {
  static CellValue Logical(bool value) { return Make(ValueKind::Logical, int64_t{value}); }
  static CellValue Error(ErrorValue error) {
    return Make(ValueKind::Error, static_cast<int64_t>(error));
  }
  static CellValue Number(double number) { return Make(ValueKind::Number, number); }
  static CellValue DateTime(double serial) { return Make(ValueKind::DateTime, serial); }
  static CellValue Integer(int32_t integer) { return Make(ValueKind::Integer, int64_t{integer}); }
  // These two take over the reference, and the record.
  static CellValue PooledText(int index) { return Make(ValueKind::Text, int64_t{index}); }
  static CellValue Formula(FormulaCell* formula) { return Make(ValueKind::Formula, formula); }
  static CellValue CellRef(CellPosition at) {
    return Make(ValueKind::CellRef, Pack(CellRange::Of(at)));
  }
  static CellValue AreaRef(const CellRange& range) { return Make(ValueKind::AreaRef, Pack(range)); }
  // A SheetCellRef for a single cell, else a SheetAreaRef. Book and sheets must fit a byte.
  static CellValue Reference(const ReferenceArea& area) {
    return Reference(area.range.IsSingleCell() ? ValueKind::SheetCellRef : ValueKind::SheetAreaRef,
                     area);
  }
  static CellValue Reference(ValueKind kind, const ReferenceArea& area) {
    CellValue value = Make(kind, Pack(area.range));
    value.book = static_cast<uint8_t>(area.book);
    value.first_sheet = static_cast<uint8_t>(area.first_sheet);
    value.last_sheet = static_cast<uint8_t>(area.last_sheet);
    return value;
  }
  template <typename Payload>
  static CellValue Make(ValueKind kind, const Payload& payload) {
    static_assert(sizeof(Payload) <= sizeof(CellValue::payload));
    CellValue value{.kind = kind};
    StoreUnaligned(value.payload.data(), payload);
    return value;
  }

  bool IsEmpty() const { return kind == ValueKind::Empty; }
  bool IsText() const { return kind == ValueKind::Text; }
  bool IsError() const { return kind == ValueKind::Error; }
  bool IsNumber() const { return kind == ValueKind::Number; }
  bool IsDateTime() const { return kind == ValueKind::DateTime; }
  bool IsNumberOrDate() const { return IsNumber() || IsDateTime(); }
  bool IsFormula() const { return kind == ValueKind::Formula; }
  bool IsReference() const { return kind >= ValueKind::CellRef && kind <= ValueKind::SheetAreaRef; }

  // Each of these is for a value of its own kind; number() also gives a date's serial.
  bool logical() const { return integer() != 0; }
  ErrorValue error() const { return static_cast<ErrorValue>(integer()); }
  double number() const { return LoadUnaligned<double>(payload.data()); }
  int32_t integer() const { return LoadUnaligned<int32_t>(payload.data()); }
  int string_index() const { return integer(); }
  FormulaCell* formula() const { return LoadUnaligned<FormulaCell*>(payload.data()); }
  CellRange range() const { return {Word(0), Word(1), Word(2), Word(3)}; }
  // Any kind of reference, with `current_sheet` where it names no sheet of its own.
  ReferenceArea ToReference(int current_sheet) const {
    const ReferenceArea named{book, first_sheet, last_sheet, range()};
    const bool is_local = kind == ValueKind::CellRef || kind == ValueKind::AreaRef;
    return is_local || !named.NamesSheet() ? ReferenceArea::OnSheet(current_sheet, range()) : named;
  }

  // Valid as long as some value owns the text.
  std::u16string_view GetString() const { return StringPool().Text(string_index()); }
  // Releases what the value held, and makes it the owner of a new text.
  void SetString(std::u16string_view text);

  // The value itself, or a formula's cached result.
  const CellValue& Result() const;

  // The same as assignment, which however copies eight bytes and then four: a processor is slow to
  // read back a payload that it has just written in two pieces.
  void MoveTo(CellValue& destination) const {
    destination.kind = kind;
    destination.book = book;
    destination.first_sheet = first_sheet;
    destination.last_sheet = last_sheet;
    StoreUnaligned(destination.payload.data(), LoadUnaligned<uint64_t>(payload.data()));
  }
  // Overwrites `destination` with a second owner. A formula gets a record of its own, which is not
  // in the recalculation list until a sheet stores it; without memory for it the copy is empty.
  void CopyTo(CellValue& destination) const {
    MoveTo(destination);
    if (IsText()) StringPool().AddRef(string_index());
    if (IsFormula()) destination = CopyFormula();
  }
  // Releases what the value owns and leaves it empty.
  void Clear() {
    if (IsText()) StringPool().Release(string_index());
    if (IsFormula()) DeleteFormula();
    kind = ValueKind::Empty;
  }

  // Numbers and dates within 1e-13 are equal; texts only when they share a pool entry.
  bool Equals(const CellValue& other) const;
  // The same, but numbers must be exactly equal.
  bool EqualsExact(const CellValue& other) const;

  // The plain text: General for numbers and dates, the source for a formula. Defined in engine/.
  std::u16string ToText() const;

  // What typing the text into the cell at `origin` means. Nothing, with the compiler's error
  // pending, for a formula that does not compile. Defined in engine/.
  static std::optional<ParsedInput> ParseInput(std::u16string_view text, CellOrigin origin);

  ValueKind kind = ValueKind::Empty;
  uint8_t book = 0;
  uint8_t first_sheet = 0;
  uint8_t last_sheet = 0;
  std::array<uint8_t, 8> payload{};

 private:
  // The four bounds of a range lie in the payload as 16-bit words.
  static constexpr int kWordBits = 16;
  static uint64_t Pack(const CellRange& range) {
    const auto word = [](int index, int bound) {
      return uint64_t{static_cast<uint16_t>(bound)} << (index * kWordBits);
    };
    return word(0, range.first_row) | word(1, range.first_column) | word(2, range.last_row) |
           word(3, range.last_column);
  }
  int Word(int index) const {
    return static_cast<uint16_t>(LoadUnaligned<uint64_t>(payload.data()) >> (index * kWordBits));
  }
  CellValue CopyFormula() const;
  void DeleteFormula() const;
};
static_assert(sizeof(CellValue) == 12);

// A CellValue that copies and releases itself.
class OwnedValue {
 public:
  OwnedValue() = default;
  // Becomes a second owner of what `value` holds.
  OwnedValue(const CellValue& value) { value.CopyTo(value_); }
  OwnedValue(const OwnedValue& other) : OwnedValue(other.value_) {}
  OwnedValue(OwnedValue&& other) noexcept : value_(other.Release()) {}
  OwnedValue& operator=(OwnedValue other) noexcept {
    std::swap(value_, other.value_);
    return *this;
  }
  ~OwnedValue() { value_.Clear(); }

  // Takes over what `value` owns.
  static OwnedValue Adopt(const CellValue& value) {
    OwnedValue owned;
    owned.value_ = value;
    return owned;
  }
  static OwnedValue Text(std::u16string_view text) {
    OwnedValue owned;
    owned.value_.SetString(text);
    return owned;
  }

  const CellValue& operator*() const { return value_; }
  const CellValue* operator->() const { return &value_; }
  // Hands what it owns to the caller.
  [[nodiscard]] CellValue Release() { return std::exchange(value_, {}); }

 private:
  CellValue value_;
};

struct ParsedInput {
  OwnedValue value;
  // The built-in number format that suits the way it was typed: a percentage, a date or a time.
  std::optional<int> format_hint;
};

// The record of one formula.
struct FormulaCell {
  // A formula value that takes over the code reference. Empty when memory runs out.
  static OwnedValue Create(int code, CellOrigin origin, OwnedValue cached = {});

  // The source, with its "=". Defined in engine/.
  std::u16string GetFormulaText() const;

  CellValue cached;        // The last result, owned. Empty until first evaluated.
  int32_t code = kNoBlob;  // One reference into the code pool.
  CellOrigin origin;

  // These belong to the RecalcList. A formula outside it has no previous.
  uint8_t marks = 0;
  FormulaCell* next = nullptr;
  FormulaCell* previous = nullptr;
};

inline const CellValue& CellValue::Result() const {
  return IsFormula() ? formula()->cached : *this;
}

// The cell format index of a cell that has none of its own.
inline constexpr int kNoFormat = -1;

struct Cell {
  CellValue value;
  int format = kNoFormat;
};

// A "used" cell is one that has content.
inline bool CellHasContent(const Cell& cell) { return !cell.value.IsEmpty() || cell.format > 0; }

struct CompareOptions {
  bool case_sensitive = false;
  bool wildcard = false;  // A text `b` is a pattern: the result is 0 when it matches, else 1.
};

// The order of sorting, filters and lookups: negative, zero or positive. Numbers come before dates,
// texts, logical values, errors and empty values, in that order. A missing cell counts as empty.
int CompareValues(const CellValue& a, const CellValue& b, CompareOptions options = {});

}  // namespace qalt
