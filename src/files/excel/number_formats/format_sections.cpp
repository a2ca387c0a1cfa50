/*
 * Reads a format string from the front, one section per call, with `rest` as the cursor that the
 * helpers share and advance. The words General, AM/PM and A/P are tried before runs and single
 * characters, or else the M of AM/PM would pass for a month or minute. Quotes, brackets and
 * escapes are resolved on the way, so the pieces hold no such marks, and what is not text becomes
 * a flag of the section.
 */
#include "files/excel/number_formats/format_sections.h"

#include "files/excel/number_formats/format_codes.h"

namespace qalt::format_codes {
namespace {

using platform::ToLower;

bool StartsWithNoCase(std::u16string_view text, std::u16string_view start) {
  return platform::EqualsNoCase(text.substr(0, start.size()), start);
}

// Takes the text up to `closer` off the front of `rest`, and the closer too.
std::u16string_view TakeUntil(std::u16string_view& rest, char16_t closer) {
  const std::u16string_view taken = rest.substr(0, rest.find(closer));
  // With no closer, the whole rest is taken, and the minimum keeps the removal within the text.
  rest.remove_prefix(std::min(taken.size() + 1, rest.size()));
  return taken;
}

// [$€-407] gives the literal €, [<=100] marks a condition, and [hh] is a run like hh outside
// brackets. [Magenta] starts with m but is no run of one letter, so it counts as a colour.
void ReadBracket(std::u16string_view inside, Section& section) {
  if (inside.empty()) return;
  if (inside[0] == u'$') {
    inside.remove_prefix(1);
    section.pieces.push_back({Piece::Kind::Literal, TakeUntil(inside, u'-')});
  } else if (IsOneOf(inside[0], u"<=>")) {
    section.conditional = true;
  } else if (IsOneOf(ToLower(inside[0]), u"hms") && RunLength(inside) == inside.size()) {
    section.pieces.push_back({Piece::Kind::Run, inside});
  } else {
    section.colored = true;
  }
}

}  // namespace

Section TakeSection(std::u16string_view& rest) {
  Section section;
  const auto take = [&](size_t length) {
    const std::u16string_view taken = rest.substr(0, length);
    rest.remove_prefix(taken.size());
    return taken;
  };
  const auto add = [&](Piece::Kind kind, std::u16string_view text) {
    section.pieces.push_back({kind, text});
  };
  while (!rest.empty()) {
    if (StartsWithNoCase(rest, kGeneral)) {
      section.general = true;
      take(kGeneral.size());
    } else if (StartsWithNoCase(rest, kAmPm)) {
      add(Piece::Kind::AmPm, take(kAmPm.size()));
    } else if (constexpr std::u16string_view kShort = u"A/P"; StartsWithNoCase(rest, kShort)) {
      add(Piece::Kind::AmPm, take(kShort.size()));
    } else if (IsOneOf(ToLower(rest[0]), u"dmyhs")) {
      add(Piece::Kind::Run, take(RunLength(rest)));
    } else {
      const std::u16string_view symbol = take(1);
      switch (ToLower(symbol[0])) {
        // The semicolon is already taken, so for 0;-0 the next call starts at -0.
        case u';': return section;
        case u'"': add(Piece::Kind::Literal, TakeUntil(rest, u'"')); break;
        case u'[': ReadBracket(TakeUntil(rest, u']'), section); break;
        case u'\\':
          // An escaped character outside the basic plane is two units, which must stay together.
          add(Piece::Kind::Literal,
              take(!rest.empty() && platform::IsHighSurrogate(rest[0]) ? 2 : 1));
          break;
        case u'_':
        // The character after these gives a width or a filler and is not text to show.
        case u'*': take(1); break;
        // The sign stays in `rest` and becomes a symbol of its own.
        case u'e': section.scientific |= !rest.empty() && IsOneOf(rest[0], u"+-"); break;
        default: add(Piece::Kind::Symbol, symbol);
      }
    }
  }
  return section;
}

}  // namespace qalt::format_codes
