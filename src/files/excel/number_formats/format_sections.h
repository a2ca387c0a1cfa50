// Cuts Excel's format string into sections and pieces, which settles its quotes, escapes and
// brackets.
#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/characters.h"

namespace qalt::format_codes {

struct Piece {
  enum class Kind {
    Literal,  // Shown as it stands.
    Run,      // One of the letters d, m, y, h and s, any number of times.
    AmPm,
    Symbol,  // Any other single character.
  };

  bool Is(char16_t symbol) const { return kind == Kind::Symbol && text[0] == symbol; }
  bool IsDigit() const { return Is(u'0') || Is(u'#'); }
  char16_t letter() const { return kind == Kind::Run ? platform::ToLower(text[0]) : u'\0'; }

  Kind kind;
  std::u16string_view text;
};

struct Section {
  bool Has(char16_t symbol) const {
    return std::ranges::any_of(pieces, [&](const Piece& piece) { return piece.Is(symbol); });
  }
  bool Has(Piece::Kind kind) const {
    return std::ranges::find(pieces, kind, &Piece::kind) != pieces.end();
  }
  bool HasDigits() const { return Has(u'0') || Has(u'#'); }

  std::vector<Piece> pieces;
  bool general = false;
  bool scientific = false;
  bool conditional = false;
  bool colored = false;
};

// Takes one section, and the semicolon after it, off the front of `rest`. Its pieces view that
// text.
Section TakeSection(std::u16string_view& rest);

}  // namespace qalt::format_codes
