/*
 * Turns text into tokens one at a time: Next skips blanks and task comments, marks where the token
 * starts, and lets ScanToken pick a scanner by the first character. The scanners share one cursor
 * and one token, so a token's fields must be used before the following call to Next. Once an error
 * is pending nothing more is scanned, and the token reads as the end of the text.
 */
#include "engine/compile/lexer.h"

#include "model/foundation/locale_settings.h"
#include "model/foundation/text.h"
#include "platform/characters.h"

namespace qalt {

Lexer::Lexer(std::u16string_view text, Mode mode, CellOrigin origin)
    : text_(text), mode_(mode), origin_(origin) {
  if (mode != Mode::Task) {
    decimal_separator_ = CurrentLocale().decimal_separator;
    list_separator_ = CurrentLocale().list_separator;
  }
}

TokenKind Lexer::Next(Comments comments) {
  if (token_.kind == TokenKind::EndOfText) ErrorStatus::Set(Error::UnexpectedEnd);
  if (!ErrorStatus::IsPending()) {
    SkipSpace();
    // A loop, since comments may stand on several lines in a row, with blanks between them.
    while (mode_ == Mode::Task && comments == Comments::Allowed && Peek() == u'\'') {
      ReadWhile([](char16_t c) { return c != u'\r' && c != u'\n'; });
      SkipSpace();
    }
    token_start_ = cursor_;
    ScanToken();
  }
  if (ErrorStatus::IsPending()) token_.kind = TokenKind::EndOfText;
  return token_.kind;
}

void Lexer::SkipSpace() { ReadWhile(platform::IsSpace); }

bool Lexer::ReadQuoted(std::u16string& content) {
  const char16_t quote = text_[cursor_++];
  content.clear();
  while (true) {
    content += ReadWhile([quote](char16_t c) { return c != quote; });
    if (!Skip(quote)) return false;
    // A second quote right after the first stands for one quote in the content and reading goes
    // on: "a""b" gives a"b.
    if (!Skip(quote)) return true;
    content += quote;
  }
}

void Lexer::ScanToken() {
  const char16_t first = Peek();
  // The cursor decides, not the character, since Peek also gives zero for a zero inside the text.
  if (cursor_ == text_.size()) {
    token_.kind = TokenKind::EndOfText;
  } else if (IsDigit(first) || first == decimal_separator_) {
    ScanNumber();
  } else if (IsNameChar(first) || first == u'\'' || first == u'[') {
    ScanName();
  } else if (first == u'$') {
    if (const Error error = ScanCellReference(); error != Error::None) ErrorStatus::Set(error);
  } else if (first == u'"') {
    ScanString();
  } else if (first == u'!' && Peek(1) == u'!') {
    // A single "!" does not come here but goes on to ScanOperator.
    ScanErrorLiteral();
  } else if (Skip(list_separator_)) {
    token_.kind = TokenKind::Separator;
  } else if (!ScanOperator()) {
    ErrorStatus::Set(Error::UnexpectedCharacter);
  }
}

bool Lexer::ScanOperator() {
  // In the order of their kinds.
  constexpr std::u16string_view kOperators = u"+-*/()&=!^%><";
  const size_t place = kOperators.find(Peek());
  if (place == std::u16string_view::npos) return false;
  ++cursor_;
  TokenKind& kind = token_.kind;
  // The place in the string is added to Plus, so both orders must stay in step: "<" is at place
  // 12, and 7 + 12 is 19, which is Less.
  kind = static_cast<TokenKind>(static_cast<size_t>(TokenKind::Plus) + place);
  if (kind == TokenKind::Greater && Skip(u'=')) kind = TokenKind::GreaterEqual;
  if (kind == TokenKind::Less && Skip(u'=')) kind = TokenKind::LessEqual;
  if (kind == TokenKind::Less && Skip(u'>')) kind = TokenKind::NotEqual;
  return true;
}

void Lexer::ScanErrorLiteral() {
  ReadWhile([](char16_t c) { return c == u'!'; });
  ReadWhile(IsNameChar);
  for (const ErrorValue error : kErrorLiterals) {
    // The spelling runs from the start of the token, so it is compared with its exclamation marks.
    if (EqualsNoCase(spelling(), ErrorValueText(error))) {
      return SetConstant(TokenKind::Error, CellValue::Error(error));
    }
  }
  ErrorStatus::Set(Error::UnexpectedCharacter);
}

void Lexer::ScanString() {
  token_.kind = TokenKind::Text;
  if (!ReadQuoted(token_.text)) ErrorStatus::Set(Error::UnterminatedString);
  if (token_.text.size() > kMaxLiteralLength) ErrorStatus::Set(Error::FormulaTooComplex);
}

void Lexer::SetConstant(TokenKind kind, const CellValue& value) {
  token_.kind = kind;
  token_.constant = value;
}

}  // namespace qalt
