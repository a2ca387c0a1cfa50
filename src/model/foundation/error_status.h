// The one record through which operations report failure to the user.
#pragma once

#include <string>
#include <utility>

namespace qalt {

// The message of error N is string 2000 + N.
enum class Error {
  None = 0,
  UnexpectedEnd = 1,
  UnexpectedCharacter = 2,
  NumberOutOfBounds = 3,
  UnexpectedToken = 4,
  ColumnExpected = 5,
  InvalidColumn = 6,
  RowTooBig = 7,
  RowIsZero = 8,
  RowExpected = 9,
  FileCreate = 10,
  FileOpen = 11,
  NotQaltFormat = 12,
  FileRead = 13,
  FileWrite = 14,
  OutOfMemory = 15,
  FileDelete = 16,
  FewArguments = 17,
  TooManyArguments = 18,
  OpeningParenthesisMissing = 19,
  ClosingParenthesisMissing = 20,
  Initialization = 21,
  FormulaTooComplex = 22,
  Clipboard = 23,
  UnterminatedString = 24,
  SheetNameExpected = 25,
  ExclamationMarkExpected = 26,
  ReferenceExpectedAfterSheet = 27,
  RedundantParenthesis = 28,
  UnknownName = 29,
  SheetNameTaken = 30,
  SelectionOutOfBounds = 31,
  InvalidDateTime = 32,
  NewerVersionWarning = 33,
  NewerVersionRefused = 34,
  UnsupportedFormula = 35,
  SelectionTooLarge = 36,
  NoChartData = 37,
  PasswordProtected = 38,
  NoFilterData = 39,
  UnsupportedExcelVersion = 40,
  ReferenceExpected = 41,
  MenuTextExpected = 42,
  PasswordMismatch = 43,
  TaskTooLong = 44,
  WrongPassword = 45,
  UnsupportedPxlVersion = 46,
  ShareViolation = 47,
  DiskFull = 48,
  InvalidName = 49,
  CannotOutline = 50,
  NoMatch = 51,
  CannotSortMerged = 52,
  CannotFillMerged = 53,
  CannotChangeMerged = 54,
  IterationLimit = 55,
  InvalidListSource = 56,
  FtpConnection = 57,
  HttpConnection = 58,
  // What a save had to leave out.
  ListItemsCut = 59,
  RuleFormulasLost = 60,
  CharactersLost = 61,
  // What a read had to leave out of a damaged file.
  UnreadParts = 62,
  // What an import left out.
  BeyondSheetLeftOut = 63,
  // More that a save had to leave out.
  ReferencesLost = 64,
  SheetNamesRefused = 65,
  TextsCut = 66,
  UnreadableFileType = 67,
  // Cells that a goal seek would spoil.
  SetCellWithoutFormula = 68,
  ChangingCellWithFormula = 69,
  // More that a save had to leave out.
  FormulasLost = 70,
  CellsLeftOut = 71,
  // What a read had to cut.
  CellTextsCut = 72,
  // A save that its format cannot take.
  RecordTooLong = 73,
  // Parts of sheets, and values, that a save had to leave out.
  MergedAreasLost = 75,
  ValidationsLost = 76,
  OutlinesLost = 77,
  ValuesOfOtherKindLost = 78,
  NumbersLost = 79,
};

// Holds the first error raised since one was last shown, so that the user reads of the cause of a
// failure and not of its last consequence.
class ErrorStatus {
 public:
  // Records the error unless one is pending. Always false, so that a failing function can end with
  // `return ErrorStatus::Set(...)`.
  static bool Set(Error error) {
    if (!IsPending()) pending_ = error;
    return false;
  }

  static Error code() { return pending_; }
  static bool IsPending() { return code() != Error::None; }
  // While this holds, arrays and sheets store nothing.
  static bool IsOutOfMemory() { return code() == Error::OutOfMemory; }

  // Forgets the pending error without showing it, and returns it.
  static Error Clear() { return std::exchange(pending_, Error::None); }

  static std::u16string LoadMessage(Error error);
  // Shows the pending error, if any, in a message box and clears it.
  static void Report();

 private:
  friend class ErrorAttempt;
  static inline Error pending_ = Error::None;
};

// Brackets an operation whose failure is expected and harmless. Inside it the status starts clean;
// afterwards an error pending before is pending again, and whatever it raised is dropped. Only
// running out of memory is never harmless, and stays.
class ErrorAttempt {
 public:
  ErrorAttempt() : saved_(ErrorStatus::Clear()) {}
  ~ErrorAttempt() {
    if (saved_ != Error::None || !ErrorStatus::IsOutOfMemory()) ErrorStatus::pending_ = saved_;
  }
  ErrorAttempt(const ErrorAttempt&) = delete;
  ErrorAttempt& operator=(const ErrorAttempt&) = delete;

  bool failed() const { return ErrorStatus::IsPending(); }

 private:
  Error saved_;
};

}  // namespace qalt
