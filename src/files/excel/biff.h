// The records of Excel's binary format, and the fields that its reader and its writer share.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace qalt {

// Pocket Excel shares formulas and strings with the two versions of BIFF, but not their records.
enum class Dialect { Pocket = 5, Biff5 = 6, Biff8 = 7 };

namespace biff {

// Where the same record has several types, the others are those of older versions.
enum class Type : uint16_t {
  Blank2 = 0x0001,
  BoolErr2 = 0x0005,
  Formula = 0x0006,
  String2 = 0x0007,
  Eof = 0x000A,
  CalcMode = 0x000D,
  Protect = 0x0012,
  Password = 0x0013,
  Header = 0x0014,
  Footer = 0x0015,
  ExternCount = 0x0016,
  ExternSheet = 0x0017,
  Name = 0x0018,
  WindowProtect = 0x0019,
  Selection = 0x001D,
  DateMode = 0x0022,
  LeftMargin = 0x0026,
  RightMargin = 0x0027,
  TopMargin = 0x0028,
  BottomMargin = 0x0029,
  FilePass = 0x002F,
  Font = 0x0031,
  Continue = 0x003C,
  Window1 = 0x003D,
  Pane = 0x0041,
  CodePage = 0x0042,
  DefColWidth = 0x0055,
  WriteAccess = 0x005C,
  ColInfo = 0x007D,
  Guts = 0x0080,
  BoundSheet = 0x0085,
  Country = 0x008C,
  Palette = 0x0092,
  Scl = 0x00A0,
  MulRk = 0x00BD,
  MulBlank = 0x00BE,
  RString = 0x00D6,
  Xf = 0x00E0,
  MergedCells = 0x00E5,
  Sst = 0x00FC,
  LabelSst = 0x00FD,
  TabId = 0x013D,
  SupBook = 0x01AE,
  DVal = 0x01B2,
  Dv = 0x01BE,
  Dimensions = 0x0200,
  Blank = 0x0201,
  Number = 0x0203,
  Label = 0x0204,
  BoolErr = 0x0205,
  Formula3 = 0x0206,
  String = 0x0207,
  Row = 0x0208,
  DefaultRowHeight = 0x0225,
  Window2 = 0x023E,
  Rk = 0x027E,
  Style = 0x0293,
  Formula4 = 0x0406,
  Format = 0x041E,
  ShrFmla = 0x04BC,
  Bof = 0x0809,
  PrivatePageSetup = 0xD705,
};

// No sound record has a longer body; the reader allows for a little more.
inline constexpr size_t kMaxBodySize = 8224;

// BOF
inline constexpr uint16_t kVersion5 = 0x0500;
inline constexpr uint16_t kVersion8 = 0x0600;
enum class Substream : uint16_t { Globals = 0x05, Worksheet = 0x10, Chart = 0x20, Macros = 0x40 };

// SUPBOOK has one of these in place of the length of a file's name.
inline constexpr uint16_t kOwnBookMark = 0x0401;
inline constexpr uint16_t kAddInMark = 0x3A01;

// NAME has this many bytes between the length of its tokens and its text.
inline constexpr size_t kNameScopeAndTextsSize = 8;

// WINDOW1
inline constexpr uint16_t kShowsTabs = 0x0020;

// WINDOW2
inline constexpr uint16_t kShowsGridLines = 0x0002;
inline constexpr uint16_t kShowsHeaders = 0x0004;
inline constexpr uint16_t kFrozen = 0x0008;
inline constexpr uint16_t kShowsZeros = 0x0010;
inline constexpr uint16_t kFrozenWithoutSplit = 0x0100;
inline constexpr uint16_t kSelected = 0x0200;
inline constexpr uint16_t kShown = 0x0400;

// ROW
inline constexpr uint16_t kRowAlwaysSet = 0x0100;

// An Excel file starts its XF records with this many styles, which have this protection word.
inline constexpr int kStyleXfCount = 15;
inline constexpr int kStyleXf = 0xFFF5;

// Excel numbers its fonts without this one.
inline constexpr int kMissingFont = 4;

// For each word of an XF record, which word of a CellFormat or a LegacyXf it is.
inline constexpr std::array kXf8Words{1, 9, 2, 7, 3, 0, 4, 5, 6, 8};
inline constexpr std::array kXf5Words{2, 1, 3, 7, 4, 5, 0, 6};

// Excel's index of each built-in number format.
inline constexpr std::array kBuiltinFormatIndices{0,  1,  2,  5,  7,  10, 14, 15,
                                                  16, 17, 18, 20, 19, 21, 22, 49};

}  // namespace biff
}  // namespace qalt
