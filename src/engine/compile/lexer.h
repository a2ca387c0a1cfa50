// Splits the text of a formula, a task or typed input into tokens.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/code/reference_operand.h"
#include "model/foundation/error_status.h"
#include "platform/clock.h"

namespace qalt {

enum class TokenKind {
  EndOfText = 0,  // Also after an error.
  BeforeFirst = 1,
  Number = 2,
  Logical = 3,
  DateTime = 4,
  Error = 5,
  Separator = 6,
  Plus = 7,
  Minus = 8,
  Times = 9,
  Divide = 10,
  Open = 11,
  Close = 12,
  Ampersand = 13,
  Equal = 14,
  Exclamation = 15,
  Caret = 16,
  Percent = 17,
  Greater = 18,
  Less = 19,
  GreaterEqual = 20,
  LessEqual = 21,
  NotEqual = 22,
  Cell = 23,
  Area = 24,
  Name = 25,
  UnknownName = 26,
  Text = 27,
  // The keyword "if" comes as the name of the function If.
  Then = 29,
  Else = 30,
  End = 31,
  While = 32,
  Do = 33,
  Elsif = 34,
  For = 35,
  To = 36,
  Step = 37,
};

enum class NameKind { Function = 0, Sheet = 1, DefinedName = 2, Variable = 4, Task = 5 };

// How a date or time was written.
struct DateFlags {
  bool has_date = false;
  bool has_time = false;
  bool has_am_pm = false;
  bool has_seconds = false;
};

// A token. Only the fields of its kind have a meaning.
struct Lexeme {
  bool Is(NameKind name) const { return kind == TokenKind::Name && name_kind == name; }

  TokenKind kind = TokenKind::BeforeFirst;
  CellValue constant;  // Of a number, logical value, date or error.
  DateFlags date_flags;
  AreaOperand area;  // A cell has zeros for its second corner.
  NameKind name_kind = NameKind::Function;
  int index = 0;  // Of a name, in the table of its kind.
  int book = 0;   // These three are of a sheet's name.
  int first_sheet = 0;
  int last_sheet = 0;
  std::u16string text;  // Of a text literal, without its quotes.
};

// Reads one token ahead. Errors go to the error status, and while one is pending the text counts as
// ended. The text must outlive the lexer.
class Lexer {
 public:
  enum class Mode {
    Formula,
    Task,      // Has comments, and "." and "," as separators in every locale.
    Constant,  // Knows no names but true and false, and so never touches the workbook.
  };
  // Where a task may have no comment, an apostrophe opens a quoted sheet name.
  enum class Comments { Allowed, NotAllowed };

  static constexpr size_t kMaxLiteralLength = 2047;

  // Relative references count from the origin.
  Lexer(std::u16string_view text, Mode mode, CellOrigin origin = {});

  // Reads the next token and gives its kind. Reading on after the end is Error::UnexpectedEnd.
  TokenKind Next(Comments comments = Comments::Allowed);

  const Lexeme& token() const { return token_; }
  TokenKind kind() const { return token_.kind; }
  int token_start() const { return static_cast<int>(token_start_); }
  std::u16string_view spelling() const { return ReadSince(token_start_); }

  // Whether the word, standing alone in a formula, is free to be taken for the name of a sheet.
  static bool IsFreeForSheet(std::u16string_view word);

 private:
  // Zero beyond the end.
  char16_t Peek(size_t ahead = 0) const {
    return cursor_ + ahead < text_.size() ? text_[cursor_ + ahead] : u'\0';
  }
  bool Skip(char16_t expected) {
    const bool found = cursor_ < text_.size() && text_[cursor_] == expected;
    cursor_ += found;
    return found;
  }
  template <typename Predicate>
  std::u16string_view ReadWhile(Predicate belongs) {
    const size_t start = cursor_;
    while (cursor_ < text_.size() && belongs(text_[cursor_])) ++cursor_;
    return ReadSince(start);
  }
  std::u16string_view ReadSince(size_t start) const { return text_.substr(start, cursor_ - start); }
  void SkipSpace();
  // From an opening quote through the closing one; false when there is none.
  bool ReadQuoted(std::u16string& content);

  void ScanToken();
  bool ScanOperator();
  void ScanErrorLiteral();
  void ScanString();
  void SetConstant(TokenKind kind, const CellValue& value);

  // In lexer_numbers.cpp.
  void ScanNumber();
  bool ScanDateTime();
  bool ScanDate(platform::SystemTime& moment);
  bool ScanTime(platform::SystemTime& moment);
  bool SkipDesignator(std::u16string_view designator);
  int ReadDigits();

  // In lexer_names.cpp. The steps of a reference return their error, since a name may take it back.
  void ScanName();
  // Other programs' names may hold a "." between their parts. Such a name reads whole where the
  // workbook defines it.
  void ReadDottedName(std::u16string_view& name);
  bool LookUpName(std::u16string_view name);
  Error ScanCellReference();
  Error ScanCorner(RefOperand& corner);
  Error ScanColumnLetters(int& column);
  Error ScanRowNumber(int& row);
  void ScanSheets();
  void ScanQuotedSheets();
  std::optional<int> ScanBookPrefix();
  std::optional<int> ScanSheetName(int book);
  bool MatchSheets(int book, std::u16string_view names);
  bool SetSheets(int book, std::optional<int> first, std::optional<int> last);

  std::u16string_view text_;
  Mode mode_;
  CellOrigin origin_;
  char16_t decimal_separator_ = u'.';
  char16_t list_separator_ = u',';
  size_t cursor_ = 0;
  size_t token_start_ = 0;
  Lexeme token_;
};

}  // namespace qalt
