// Positions and rectangles of cells. Rows and columns count from 0.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

namespace qalt {

inline constexpr int kRowCount = 65536;
inline constexpr int kColumnCount = 256;
inline constexpr int kLastRow = kRowCount - 1;
inline constexpr int kLastColumn = kColumnCount - 1;
inline constexpr int kColumnLetterCount = 26;

// Lets one piece of code serve rows and columns. A "line" is a row or a column.
enum class Axis { Rows, Columns };
inline constexpr Axis kBothAxes[] = {Axis::Rows, Axis::Columns};

constexpr Axis Across(Axis axis) { return axis == Axis::Rows ? Axis::Columns : Axis::Rows; }
constexpr int LineCount(Axis axis) { return axis == Axis::Rows ? kRowCount : kColumnCount; }
constexpr int LastLine(Axis axis) { return LineCount(axis) - 1; }

template <typename T>
struct PerAxis {
  T rows{};
  T columns{};

  constexpr T& operator[](Axis axis) { return axis == Axis::Rows ? rows : columns; }
  constexpr const T& operator[](Axis axis) const { return axis == Axis::Rows ? rows : columns; }
  bool operator==(const PerAxis&) const = default;
};

// Note the order: the row comes first.
struct CellPosition {
  int row = 0;
  int column = 0;

  // The cell of `line` on the axis that lies in line `across` of the other axis.
  static constexpr CellPosition On(Axis axis, int line, int across) {
    return axis == Axis::Rows ? CellPosition{line, across} : CellPosition{across, line};
  }

  constexpr int& operator[](Axis axis) { return axis == Axis::Rows ? row : column; }
  constexpr int operator[](Axis axis) const { return axis == Axis::Rows ? row : column; }
  constexpr bool IsOnSheet() const {
    return row >= 0 && row <= kLastRow && column >= 0 && column <= kLastColumn;
  }
  bool operator==(const CellPosition&) const = default;
};

// The cell that code belongs to. Its relative references count from here.
struct CellOrigin {
  uint16_t row = 0;
  uint16_t column = 0;
  uint16_t sheet = 0;

  static constexpr CellOrigin At(CellPosition at, int sheet) {
    return {static_cast<uint16_t>(at.row), static_cast<uint16_t>(at.column),
            static_cast<uint16_t>(sheet)};
  }
  constexpr CellPosition position() const { return {row, column}; }
  bool operator==(const CellOrigin&) const = default;
};

// Whether A1 text has a "$" before its column and its row.
enum class Addressing { Relative, Absolute };

// A rectangle of cells, bounds included.
struct CellRange {
  int first_row = 0;
  int first_column = 0;
  int last_row = 0;
  int last_column = 0;

  static constexpr CellRange Of(CellPosition at) { return {at.row, at.column, at.row, at.column}; }
  // The range that two opposite corners span, in whichever order they come.
  static constexpr CellRange Between(CellPosition a, CellPosition b) {
    return {std::min(a.row, b.row), std::min(a.column, b.column), std::max(a.row, b.row),
            std::max(a.column, b.column)};
  }
  static constexpr CellRange WholeSheet() { return {0, 0, kLastRow, kLastColumn}; }
  static constexpr CellRange WholeLines(Axis axis, int first, int last) {
    return axis == Axis::Rows ? CellRange{first, 0, last, kLastColumn}
                              : CellRange{0, first, kLastRow, last};
  }
  constexpr void SetByExtent(CellPosition first, int width, int height) {
    *this = {first.row, first.column, first.row + height - 1, first.column + width - 1};
  }

  constexpr CellPosition first() const { return {first_row, first_column}; }
  constexpr CellPosition last() const { return {last_row, last_column}; }
  constexpr int& First(Axis axis) { return axis == Axis::Rows ? first_row : first_column; }
  constexpr int& Last(Axis axis) { return axis == Axis::Rows ? last_row : last_column; }
  constexpr int First(Axis axis) const { return first()[axis]; }
  constexpr int Last(Axis axis) const { return last()[axis]; }
  constexpr int Count(Axis axis) const { return Last(axis) - First(axis) + 1; }
  constexpr int width() const { return Count(Axis::Columns); }
  constexpr int height() const { return Count(Axis::Rows); }
  constexpr int CellCount() const { return width() * height(); }

  constexpr CellRange Normalized() const { return Between(first(), last()); }
  constexpr CellRange Shifted(int rows, int columns) const {
    return {first_row + rows, first_column + columns, last_row + rows, last_column + columns};
  }

  // Normalized, with both corners on the sheet.
  constexpr bool IsOnSheet() const {
    return first().IsOnSheet() && last().IsOnSheet() && width() > 0 && height() > 0;
  }
  constexpr bool IsSingleCell() const { return first() == last(); }
  constexpr bool IsMultiCell() const { return !IsSingleCell(); }
  // Whether the range consists of whole rows, or of whole columns.
  constexpr bool IsWhole(Axis axis) const { return Count(Across(axis)) == LineCount(Across(axis)); }
  constexpr bool IsWholeRows() const { return IsWhole(Axis::Rows); }
  constexpr bool IsWholeColumns() const { return IsWhole(Axis::Columns); }
  constexpr bool SpansWholeSheet() const { return IsWholeRows() && IsWholeColumns(); }

  constexpr bool ContainsLine(Axis axis, int line) const {
    return line >= First(axis) && line <= Last(axis);
  }
  constexpr bool Contains(CellPosition at) const {
    return ContainsLine(Axis::Rows, at.row) && ContainsLine(Axis::Columns, at.column);
  }
  constexpr bool IsInside(const CellRange& other) const {
    return other.Contains(first()) && other.Contains(last());
  }
  constexpr bool Intersects(CellRange other) const { return other.IntersectWith(*this); }

  // Becomes the common part. False when there is none, and the range is then of no use.
  constexpr bool IntersectWith(const CellRange& other) {
    *this = {std::max(first_row, other.first_row), std::max(first_column, other.first_column),
             std::min(last_row, other.last_row), std::min(last_column, other.last_column)};
    return width() > 0 && height() > 0;
  }
  // Becomes the bounding box of both.
  constexpr void UnionWith(const CellRange& other) {
    *this = {std::min(first_row, other.first_row), std::min(first_column, other.first_column),
             std::max(last_row, other.last_row), std::max(last_column, other.last_column)};
  }

  // The area that repeats of this block fill when it is pasted over `destination`. Nothing when the
  // block is pasted once. The area may reach beyond the sheet.
  std::optional<CellRange> GetTiledPasteArea(const CellRange& destination) const;

  // "A1:B2", or "A1" for a single cell.
  std::u16string ToText(Addressing addressing = Addressing::Relative) const;

  bool operator==(const CellRange&) const = default;
};

// A reference as the parser and the value stack deliver it.
struct ReferenceArea {
  // This pair of sheets means that the reference named none.
  static constexpr int kNoFirstSheet = 255;
  static constexpr int kNoLastSheet = 245;

  int book = 0;  // 0 is this workbook; any other is an entry of its ExternalBookList.
  int first_sheet = kNoFirstSheet;
  int last_sheet = kNoLastSheet;
  CellRange range;

  static constexpr ReferenceArea OnSheet(int sheet, const CellRange& range) {
    return {0, sheet, sheet, range};
  }
  constexpr bool NamesSheet() const {
    return first_sheet != kNoFirstSheet || last_sheet != kNoLastSheet;
  }
  bool operator==(const ReferenceArea&) const = default;
};

std::u16string ColumnToLetters(int column);
std::u16string RowToText(int row);
std::u16string CellToText(CellPosition at, Addressing addressing = Addressing::Relative);
// The range, after the sheets that the reference names. Defined in engine/, because a sheet's name
// is quoted when it would read as something else.
std::u16string ReferenceToText(const ReferenceArea& reference,
                               Addressing addressing = Addressing::Relative);

// Whether the two touch along a whole edge, so that together they are a rectangle.
bool RangesAdjacent(const CellRange& a, const CellRange& b);
// Whether the cell lies in the range's first or last row or column.
bool RangeEdgeContains(const CellRange& range, CellPosition at);

// Makes the range follow its cells when the lines of `block` on the axis are inserted or deleted,
// and tells whether it changed. A range stops at the sheet's edge. One whose lines all vanish
// (see below) is left for the caller to remove.
bool AdjustRangeForInsert(CellRange& range, const CellRange& block, Axis axis);
bool AdjustRangeForDelete(CellRange& range, const CellRange& block, Axis axis);
bool VanishesOnInsert(const CellRange& range, const CellRange& block, Axis axis);
bool VanishesOnDelete(const CellRange& range, const CellRange& block, Axis axis);

// Renumbers the reference's sheets after one was deleted. False when it named that sheet alone.
bool AdjustSheetsForDelete(ReferenceArea& reference, int deleted_sheet);

}  // namespace qalt
