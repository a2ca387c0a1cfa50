// The indices of the function table. An index is stored in compiled code and in files, so none may
// ever change.
#pragma once

#include <cstdint>

namespace qalt {

// The entries that have a name, spelled as in formulas.
enum class Function : uint16_t {
  // Worksheet functions.
  Abs = 0,
  Count = 1,
  CountA = 2,
  Sum = 3,
  Product = 4,
  Average = 5,
  Max = 6,
  Min = 7,
  Sin = 8,
  Cos = 9,
  Tan = 10,
  Atan = 11,
  Asin = 12,
  Acos = 13,
  Pi = 14,
  Ln = 15,
  Log10 = 16,
  Sign = 17,
  And = 18,
  Or = 19,
  Not = 20,
  Ceiling = 21,
  Sqrt = 22,
  Exp = 23,
  Int = 24,
  Round = 25,
  Fv = 26,
  Pmt = 27,
  IPmt = 28,
  Nper = 29,
  PPmt = 30,
  Rate = 31,
  Pv = 32,
  Var = 33,
  VarP = 34,
  Stdev = 35,
  StdevP = 36,
  If = 37,
  Len = 38,
  Left = 39,
  Right = 40,
  Exact = 41,
  IsBlank = 42,
  IsError = 43,
  IsLogical = 44,
  IsNumber = 45,
  IsText = 46,
  Date = 47,
  Time = 48,
  Day = 49,
  Month = 50,
  Year = 51,
  Weekday = 52,
  Hour = 53,
  Minute = 54,
  Second = 55,
  Sinh = 56,
  Cosh = 57,
  Tanh = 58,
  Radians = 59,
  Degrees = 60,
  Log = 61,
  Floor = 62,
  Trunc = 63,
  Asinh = 64,
  Acosh = 65,
  Atanh = 66,
  Fact = 67,
  Permut = 68,
  Combin = 69,
  Lower = 70,
  Upper = 71,
  Replace = 72,
  Code = 73,
  Char = 74,
  IsErr = 75,
  IsNA = 76,
  IsNonText = 77,
  IsRef = 78,
  NA = 79,
  Value = 80,
  Mid = 81,
  Rand = 82,
  Atan2 = 83,
  Npv = 84,
  RoundUp = 85,
  RoundDown = 86,
  Even = 87,
  Odd = 88,
  Mod = 89,
  Find = 90,
  Substitute = 91,
  Rept = 92,
  Proper = 93,
  Syd = 94,
  Sln = 95,
  Ddb = 96,
  Irr = 97,
  Now = 98,
  Today = 99,
  VLookup = 100,
  HLookup = 101,
  Power = 102,
  Countblank = 103,
  Columns = 104,
  Rows = 105,
  Match = 106,
  N = 107,
  T = 108,
  Datevalue = 109,
  Timevalue = 110,
  Dsum = 111,
  Dcount = 112,
  Daverage = 113,
  Dmin = 114,
  Dmax = 115,
  Dcounta = 116,
  Dproduct = 117,
  Dstdev = 118,
  Dvar = 119,
  Dstdevp = 120,
  Dvarp = 121,
  Dget = 122,
  Sumif = 123,
  Countif = 124,
  Index = 125,
  Row = 126,
  Column = 127,
  Indirect = 128,
  Fixed = 129,
  Concatenate = 130,
  True = 131,
  False = 132,
  Lookup = 133,
  Mirr = 134,
  Offset = 135,
  Type = 136,
  Trim = 137,
  Clean = 138,
  Rank = 139,
  Address = 140,
  Median = 141,
  Sumproduct = 142,
  Avedev = 143,
  Betadist = 144,
  Gammaln = 145,
  Betainv = 146,
  Binomdist = 147,
  Chidist = 148,
  Chiinv = 149,
  Confidence = 150,
  Critbinom = 151,
  Expondist = 152,
  Fdist = 153,
  Finv = 154,
  Fisher = 155,
  Fisherinv = 156,
  Gammadist = 157,
  Gammainv = 158,
  Hypgeomdist = 159,
  Lognormdist = 160,
  Loginv = 161,
  Negbinomdist = 162,
  Normdist = 163,
  Normsdist = 164,
  Norminv = 165,
  Normsinv = 166,
  Standardize = 167,
  Poisson = 168,
  Tdist = 169,
  Weibull = 170,
  Sumxmy2 = 171,
  Sumx2my2 = 172,
  Sumx2py2 = 173,
  Chitest = 174,
  Correl = 175,
  Covar = 176,
  Forecast = 177,
  Ftest = 178,
  Intercept = 179,
  Pearson = 180,
  Rsq = 181,
  Steyx = 182,
  Slope = 183,
  Prob = 184,
  Devsq = 185,
  Geomean = 186,
  Harmean = 187,
  Sumsq = 188,
  Kurt = 189,
  Skew = 190,
  Ztest = 191,
  Large = 192,
  Small = 193,
  Percentile = 194,
  Percentrank = 195,
  Mode = 196,
  Trimmean = 197,
  Tinv = 198,
  AverageA = 199,
  MaxA = 200,
  MinA = 201,
  StdevpA = 202,
  VarpA = 203,
  StdevA = 204,
  VarA = 205,
  Subtotal = 206,

  // Task commands, which only task code may call.
  Chart = 250,
  Zoom = 251,
  Sel = 252,
  MsgBox = 253,
  YesNoBox = 254,
  Sort = 255,
  Set = 256,
  CellRef = 257,
  RangeRef = 258,
  ActiveCell = 259,
  SheetsCount = 260,
  ActiveSheet = 261,
  FreezeTitles = 262,
  FindDialog = 263,
  LastRow = 264,
  LastCol = 265,
  RowHide = 266,
  ColHide = 267,
  RowHeight = 268,
  ColWidth = 269,
  Modified = 270,
  InsertCells = 271,
  DeleteCells = 272,
  Clear = 273,
  InputBox = 274,
  ListBox = 275,
  Return = 276,
  FullScreen = 277,
  Filter = 278,
  FormatPainter = 279,
  SheetName = 280,
  TopLeftCell = 281,
  PlaySound = 282,
  ShowPicture = 283,
  FileBox = 284,
  RunApp = 285,
  ListBox2 = 286,
  ClearFormat = 287,
  CellTask = 288,
  Copy = 289,
  Paste = 290,
  IBrowser = 291,
  InsertSheet = 292,
  DeleteSheet = 293,
  GoalSeek = 294,
  Save = 295,
  Beep = 296,
  ComboBox = 297,
  ClearValidation = 298,
  TickCount = 299,
  CellRefR = 300,
  WorkbookName = 301,
  RenameSheet = 302,
  HideSheet = 303,
  SheetIndex = 304,
  ColAutoFit = 305,
  RowAutoFit = 306,
  MakeCall = 307,
  RunTask = 308,
  ProtectSheet = 309,
  Locked = 310,
  Hidden = 311,
  LoadData = 312,
  FTPUpload = 313,
  FTPDownload = 314,
  FileName = 315,
  ExistFile = 316,
  DeleteFile = 317,
  HTTPDownload = 318,
};

// The hidden entries that edit scripts call, each with its operands in the order they are pushed.
// They act on the active sheet and its selection, and push no result.
enum class Primitive : uint16_t {
  SetCell = 207,                // column, row, cell format, value
  ActivateSheet = 208,          // sheet index
  SetRowHeight = 209,           // row, height in twips, custom flag, hidden flag
  SetDefaultRowHeight = 210,    // height in twips, custom flag
  SetRowHidden = 211,           // row, hidden flag
  SetColumnWidth = 212,         // column, width
  SetColumnHidden = 213,        // column, hidden flag
  SetBold = 214,                // on
  SetItalic = 215,              // on
  SetUnderline = 216,           // on
  RestoreRow = 217,             // rows (a reference), height, flags, format
  RestoreColumn = 218,          // column, width (32-bit), format, flags
  Select = 219,                 // first column, last column, first row, last row
  ApplyFormat = 220,            // CellFormat, FormatMask, FontRecord, FontMask
  Erase = 221,                  // none; wipes cells, merges, validation, row and column formats
  Sort = 222,                   // header, case, rows reordered, three ascending flags, three keys
  FillRight = 223,              // continue-lists flag
  FillDown = 224,               // continue-lists flag
  Clear = 225,                  // what: 0 everything, 1 contents, 2 formats, 3 validation
  AutoFitRows = 226,            // none
  PasteTiled = 227,             // source area (a reference), column and row it was copied from
  Recalculate = 228,            // none
  InsertCells = 229,            // columns flag
  DeleteCells = 230,            // columns flag
  MoveReferences = 231,         // destination cell, source area (sheet-qualified references)
  AutoFitColumn = 232,          // column
  AutoFitRow = 233,             // row
  FillSeries = 234,             // has stop, stop, step, date unit, type, direction
  SetAlignment = 235,           // to-General flag, horizontal alignment
  Merge = 236,                  // first column, last column, first row, last row
  Unmerge = 237,                // none
  SetRowOutlineLevel = 238,     // row, level
  SetColumnOutlineLevel = 239,  // column, level
  UpdateRowOutlineDepth = 240,  // none
  UpdateColumnOutlineDepth = 241,  // none
  SetOutlineColumnHidden = 242,    // column, hidden flag; does what SetColumnHidden does
  GoalSeek = 243,                  // changing column, changing row, set column, set row, target
  AddValidation = 244,             // index (32-bit), area, rule
  RemoveValidation = 245,          // index
  ReplaceValidation = 246,         // index, rule
  MergeValidation = 247,           // none
  ExtendValidationDown = 248,      // none
  ExtendValidationRight = 249,     // none
};

// Entries below this index are the worksheet functions, the only ones that a cell formula may call.
inline constexpr int kWorksheetFunctionCount = 207;
inline constexpr int kFunctionTableSize = 319;

// The index of an entry of either kind. Functions and primitives convert to it.
class FunctionIndex {
 public:
  constexpr FunctionIndex(Function function) : value_(static_cast<uint16_t>(function)) {}
  constexpr FunctionIndex(Primitive primitive) : value_(static_cast<uint16_t>(primitive)) {}
  constexpr explicit FunctionIndex(int value) : value_(static_cast<uint16_t>(value)) {}

  constexpr uint16_t value() const { return value_; }

  // False for an index, read from damaged code, that names no entry.
  constexpr bool IsValid() const { return value_ < kFunctionTableSize; }
  constexpr bool IsWorksheetFunction() const { return value_ < kWorksheetFunctionCount; }

  // True for the functions whose result changes without any edit.
  constexpr bool IsVolatile() const {
    return *this == Function::Rand || *this == Function::Now || *this == Function::Today;
  }

  friend constexpr bool operator==(FunctionIndex, FunctionIndex) = default;

 private:
  uint16_t value_;
};

}  // namespace qalt
