// Conversion between number formats and Excel's format strings.
#include <algorithm>
#include <iterator>
#include <vector>

#include "model/formats/number_format.h"
#include "model/foundation/text.h"
#include "platform/characters.h"

namespace qalt {
namespace {

using platform::ToLower;

constexpr std::u16string_view kGeneral = u"General";
constexpr std::u16string_view kAmPm = u"AM/PM";
constexpr char16_t kPictureQuote = u'\'';
constexpr size_t kShortestName = 3;  // "ddd" and "mmm" ask for names, not numbers.
constexpr int kMaxDecimals = 30;

bool IsOneOf(char16_t c, std::u16string_view set) { return set.find(c) != set.npos; }

bool StartsWithNoCase(std::u16string_view text, std::u16string_view start) {
  // A text shorter than `start` gives a shorter piece, which compares unequal.
  return platform::EqualsNoCase(text.substr(0, start.size()), start);
}

// How often the first character stands at the start of the text, in either case.
size_t RunLength(std::u16string_view text) {
  // Starts at 1, so the text must not be empty.
  size_t length = 1;
  while (length < text.size() && ToLower(text[length]) == ToLower(text[0])) ++length;
  return length;
}

// Takes the text up to `closer` off the front of `rest`, and the closer too.
std::u16string_view TakeUntil(std::u16string_view& rest, char16_t closer) {
  // Without a closer the search gives npos and the whole rest is taken. The min below then keeps
  // the removal within the text, as there is no closer to remove.
  const std::u16string_view taken = rest.substr(0, rest.find(closer));
  rest.remove_prefix(std::min(taken.size() + 1, rest.size()));
  return taken;
}

// ---- Writing

std::u16string EscapeFormatLiteral(std::u16string_view text, std::u16string_view plain = u"$%") {
  std::u16string escaped;
  for (const char16_t c : text) {
    // One backslash covers a whole surrogate pair, so none may come between its halves. "kr"
    // becomes \k\r, while a $ stays bare by default.
    if (!IsOneOf(c, plain) && !platform::IsLowSurrogate(c)) escaped += u'\\';
    escaped += c;
  }
  return escaped;
}

std::u16string NumberSection(const NumberFormat& format, const Affixes& affixes) {
  // A prefix of "$", thousands and two decimals give $#,##0.00.
  std::u16string text = EscapeFormatLiteral(affixes.prefix) + (format.thousands ? u"#,##0" : u"0");
  if (format.decimals > 0) text.append(u".").append(format.decimals, u'0');
  return text + EscapeFormatLiteral(affixes.suffix);
}

// Excel's spelling of a run of one letter; empty for a letter that means nothing in the picture.
std::u16string_view DateCode(char16_t letter, size_t length) {
  if (letter == u'd' && length < kShortestName) return u"d";
  if (letter == u'd') return length == kShortestName ? u"ddd" : u"dddd";
  if (letter == u'm') return length < kShortestName ? u"m" : u"mmm";
  if (letter == u'y') return length < kShortestName ? u"yy" : u"yyyy";
  return {};
}

// The unused length gives this the same signature as DateCode, so that PictureToExcel can take
// either.
std::u16string_view TimeCode(char16_t letter, size_t /*length*/) {
  switch (letter) {
    case u'h': return u"h";
    case u'm': return u"mm";
    case u's': return u"ss";
    case u't': return kAmPm;
    default: return {};
  }
}

// Walks the picture run by run, where a run is one character repeated. `code_of` says which
// letters are codes, and the rest is escaped as literal text.
std::u16string PictureToExcel(std::u16string_view picture, decltype(DateCode)* code_of) {
  std::u16string text;
  bool quoted = false;
  while (!picture.empty()) {
    const size_t run = RunLength(picture);
    const std::u16string_view code = quoted ? u"" : code_of(ToLower(picture[0]), run);
    if (picture[0] == kPictureQuote) {
      // Two quotes in a row stand for one quote character, and an odd one left over opens or
      // closes quoted text. A run of three thus writes one quote and switches the state.
      text += EscapeFormatLiteral(picture.substr(0, run / 2));
      quoted ^= run % 2 == 1;
    } else if (code.empty()) {
      // Slash and colon stay bare as the separators of dates and times. This set replaces the
      // default one, so $ and % do get a backslash here.
      text += EscapeFormatLiteral(picture.substr(0, run), u"/:");
    } else {
      text += code;
    }
    picture.remove_prefix(run);
  }
  return text;
}

// ---- Reading

// A format string is first cut into pieces, which settles its quotes, escapes and brackets.
struct Piece {
  enum class Kind {
    Literal,  // Shown as it stands.
    Run,      // One of the letters d, m, y, h and s, any number of times.
    AmPm,
    Symbol,  // Any other single character.
  };

  // Tests the kind first, for a Literal can have an empty text, as "" in a format string gives. It
  // also keeps a quoted 0 from counting as a digit.
  bool Is(char16_t symbol) const { return kind == Kind::Symbol && text[0] == symbol; }
  bool IsDigit() const { return Is(u'0') || Is(u'#'); }
  char16_t letter() const { return kind == Kind::Run ? ToLower(text[0]) : u'\0'; }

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

// Sorts a bracket by its first character: [$€-407] gives the literal €, [<100] a condition, and
// [hh] a run of hours like any other. What is left, such as [Red], counts as a colour.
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

// Takes one section, and the semicolon after it, off the front of `rest`.
Section TakeSection(std::u16string_view& rest) {
  Section section;
  const auto take = [&](size_t length) {
    // `substr` stops at the end of the text, so a backslash or underscore that ends the string
    // takes nothing more.
    const std::u16string_view taken = rest.substr(0, length);
    rest.remove_prefix(taken.size());
    return taken;
  };
  const auto add = [&](Piece::Kind kind, std::u16string_view text) {
    section.pieces.push_back({kind, text});
  };
  while (!rest.empty()) {
    // The whole words are tried before single characters, or "General" would fall apart into
    // symbols and an e.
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
        // Leaves `rest` just after the semicolon, where the next call goes on. Once the text is
        // used up, a call gives a section without pieces.
        case u';': return section;
        case u'"': add(Piece::Kind::Literal, TakeUntil(rest, u'"')); break;
        case u'[': ReadBracket(TakeUntil(rest, u']'), section); break;
        case u'\\':
          add(Piece::Kind::Literal, take(!rest.empty() && platform::IsHighSurrogate(rest[0]) ? 2 : 1));
          break;
        case u'_':
        // The character after _ or * only sets a width or a filling, so both are dropped.
        case u'*': take(1); break;
        // 0.00E+00 is scientific, while an e without a sign after it is dropped.
        case u'e': section.scientific |= !rest.empty() && IsOneOf(rest[0], u"+-"); break;
        default: add(Piece::Kind::Symbol, symbol);
      }
    }
  }
  return section;
}

// A comma after the last digit divides the number by a thousand.
bool ScalesByThousands(const Section& section) {
  const auto last_digit = std::find_if(section.pieces.rbegin(), section.pieces.rend(),
                                       [](const Piece& piece) { return piece.IsDigit(); });
  // The iterators run backwards, so `prev` is the piece after the last digit, and `rbegin` means
  // that there is none. "0," scales, but "#,##0" does not, as its comma has digits after it.
  return last_digit != section.pieces.rend() && last_digit != section.pieces.rbegin() &&
         std::prev(last_digit)->Is(u',');
}

// Whether anything but General would show a number that the section does not mean.
bool NeedsGeneral(const Section& section) {
  // Catches forms such as "# ?/?". Dates with slashes have gone to PictureBuilder by now.
  const bool fraction = section.Has(u'/') && (section.Has(u'?') || section.HasDigits());
  return section.pieces.empty() || section.general || section.scientific || section.conditional ||
         fraction || ScalesByThousands(section);
}

Affixes AffixesOf(const Section& section) {
  Affixes affixes;
  std::u16string* current = &affixes.prefix;
  for (const Piece& piece : section.pieces) {
    if (piece.IsDigit()) {
      current = &affixes.suffix;
      // Each digit starts the suffix afresh, so text between digits is lost and only what follows
      // the last one stays. $#,##0.00" kr" gives the prefix "$" and the suffix " kr". Without
      // digits everything goes to the prefix.
      current->clear();
    } else if (piece.kind == Piece::Kind::Literal) {
      // Here every percent sign multiplies by a hundred, which a quoted one must not.
      std::ranges::remove_copy(piece.text, std::back_inserter(*current), u'%');
    } else if (piece.kind == Piece::Kind::Symbol && IsOneOf(piece.text[0], u"$%()+-")) {
      *current += piece.text;
    }
  }
  return affixes;
}

NumberFormat NumberFormatOf(const Section& first, const Section& second) {
  int decimals = 0;
  bool after_point = false;
  for (const Piece& piece : first.pieces) {
    after_point |= piece.Is(u'.');
    // Counts 0 and # alike once a point has been met, so "0.0#" has two decimals.
    decimals += after_point && piece.IsDigit();
  }
  const Affixes positive = AffixesOf(first);
  Affixes negative = AffixesOf(second);
  // A negative number that only its colour tells apart needs a sign here.
  if (!second.HasDigits() || (second.colored && negative == positive)) {
    negative = {u"-" + positive.prefix, positive.suffix};
  }
  return NumberFormat::InitNumber(std::min(decimals, kMaxDecimals),
                                  first.Has(u',') || second.Has(u','), positive, negative);
}

// Splits the pieces of one section into a date picture and a time picture in a single pass. Text
// waits in `literal_` until the next code shows that it is complete. The builder keeps a reference
// to the section's pieces, so the section must outlive it.
class PictureBuilder {
 public:
  explicit PictureBuilder(const Section& section)
      : pieces_(section.pieces), twelve_hours_(section.Has(Piece::Kind::AmPm)) {}

  NumberFormat Build() {
    for (size_t index = 0; index < pieces_.size(); ++index) {
      const Piece& piece = pieces_[index];
      if (piece.kind == Piece::Kind::Run) {
        AddRun(piece, NextLetter(index));
      } else if (piece.kind == Piece::Kind::AmPm) {
        AddCode(time_, u"tt");
      } else if (piece.kind == Piece::Kind::Literal || !IsDropped(index)) {
        literal_ += piece.text;
      }
    }
    // An empty code adds nothing itself, but moves the text after the last code into its picture.
    AddCode(*current_, u"");
    return NumberFormat::InitDateTime(date_, time_);
  }

 private:
  char16_t NextLetter(size_t index) const {
    while (++index < pieces_.size()) {
      if (const char16_t letter = pieces_[index].letter()) return letter;
    }
    return u'\0';
  }

  // Weekdays of other calendars, and fractions of a second.
  bool IsDropped(size_t index) const {
    const Piece& piece = pieces_[index];
    // In "ss.00" the point goes because a zero follows it, and the zeros go because the last
    // letter is still s.
    const bool before_zero = index + 1 < pieces_.size() && pieces_[index + 1].Is(u'0');
    return piece.Is(u'a') || piece.Is(u'A') ||
           (previous_letter_ == u's' && (piece.Is(u'0') || (piece.Is(u'.') && before_zero)));
  }

  void AddRun(const Piece& run, char16_t next_letter) {
    const char16_t letter = run.letter();
    const size_t length = run.text.size();
    // An m is a month or a minute depending on its neighbours. In "h:mm" it follows the hour and
    // in "mm:ss" it precedes the seconds, so both are minutes; in "d/m/yy" neither holds and it is
    // a month. Three or more are a month name in any place.
    const bool after_time = previous_letter_ == u'h' || (previous_letter_ == u's' && !has_minutes_);
    if (letter == u'm' && length < kShortestName && (after_time || next_letter == u's')) {
      has_minutes_ = true;
      AddCode(time_, u"mm");
    } else if (letter == u'm') {
      AddCode(date_, length < kShortestName ? u"M" : u"MMM");
    } else if (letter == u'h') {
      // The constructor has already looked for AM/PM in the whole section, since it can come after
      // the hour.
      AddCode(time_, twelve_hours_ ? u"h" : u"H");
    } else if (letter == u's') {
      AddCode(time_, u"ss");
    } else {
      AddCode(date_, DateCode(letter, length));
    }
    previous_letter_ = letter;
  }

  // The text before a code still belongs to the picture of the code before that.
  void AddCode(std::u16string& picture, std::u16string_view code) {
    // Text with a code letter or a quote in it must be quoted, or it would be read as part of the
    // picture: d" de "mmm needs quotes around " de ", but the ". " of "d. mmm" does not. This has
    // to happen before `current_` moves on. Text before the first code goes to the date picture,
    // where `current_` starts.
    if (literal_.find_first_of(u"dmyhstDMYHST'") == literal_.npos) {
      *current_ += literal_;
    } else {
      *current_ += QuoteText(literal_, kPictureQuote);
    }
    literal_.clear();
    current_ = &picture;
    picture += code;
  }

  const std::vector<Piece>& pieces_;
  const bool twelve_hours_;
  std::u16string date_;
  std::u16string time_;
  std::u16string* current_ = &date_;
  std::u16string literal_;
  char16_t previous_letter_ = u'\0';
  bool has_minutes_ = false;
};

}  // namespace

std::u16string NumberFormat::ToExcelString() const {
  // "@" is what FromExcelString turns back into InitGeneral, while a general number is spelled out
  // below.
  if (kind == Kind::General) return u"@";
  if (kind == Kind::Number) {
    if (general) return std::u16string(kGeneral);
    // Writes the negative section even when it differs by a mere minus, because Excel adds no sign
    // of its own to a second section.
    return NumberSection(*this, positive) + u";" + NumberSection(*this, negative);
  }
  std::u16string text = PictureToExcel(date_picture, DateCode);
  // Keeps the date and the time apart, unless the date picture already ends in a space.
  if (!text.empty() && !time_picture.empty() && text.back() != u' ') text += u' ';
  return text + PictureToExcel(time_picture, TimeCode);
}

NumberFormat NumberFormat::FromExcelString(std::u16string_view text) {
  const Section first = TakeSection(text);
  // The order of these tests matters: a date letter decides before "@", and "@" before the checks
  // for numbers, which could otherwise take a date's slash for a fraction.
  if (!first.general && first.Has(Piece::Kind::Run)) return PictureBuilder(first).Build();
  if (first.Has(u'@') && !first.HasDigits()) return InitGeneral();
  if (NeedsGeneral(first)) return {};
  // The first call has moved `text` past its semicolon, so this reads the negative section. Later
  // sections are ignored.
  return NumberFormatOf(first, TakeSection(text));
}

}  // namespace qalt
