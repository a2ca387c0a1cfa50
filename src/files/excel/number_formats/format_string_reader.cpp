// From Excel's format string to the number format that comes nearest to it.
#include <algorithm>
#include <iterator>
#include <vector>

#include "files/excel/number_formats/format_codes.h"
#include "files/excel/number_formats/format_sections.h"
#include "model/formats/number_format.h"
#include "model/foundation/text.h"

namespace qalt {
namespace {

using namespace format_codes;

constexpr int kMaxDecimals = 30;

// A comma after the last digit divides the number by a thousand.
bool ScalesByThousands(const Section& section) {
  // The search runs backwards, so std::prev of its result is the piece that follows the digit in
  // the text. In 0, that is the comma; in #,##0 the last digit ends the section, and nothing is
  // scaled.
  const auto last_digit = std::find_if(section.pieces.rbegin(), section.pieces.rend(),
                                       [](const Piece& piece) { return piece.IsDigit(); });
  return last_digit != section.pieces.rend() && last_digit != section.pieces.rbegin() &&
         std::prev(last_digit)->Is(u',');
}

// Whether anything but General would show a number that the section does not mean.
bool NeedsGeneral(const Section& section) {
  // A slash alone is ordinary text; only with digit places, as in # ?/?, does it ask for a
  // fraction.
  const bool fraction = section.Has(u'/') && (section.Has(u'?') || section.HasDigits());
  return section.pieces.empty() || section.general || section.scientific || section.conditional ||
         fraction || ScalesByThousands(section);
}

// Text before the first digit is the prefix. Each digit empties the suffix again, so that only
// what follows the last digit remains there: $0.00" kg" gives the prefix $ and the suffix " kg".
Affixes AffixesOf(const Section& section) {
  Affixes affixes;
  std::u16string* current = &affixes.prefix;
  for (const Piece& piece : section.pieces) {
    if (piece.IsDigit()) {
      current = &affixes.suffix;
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

// The second section is empty when the string has just one. For 0.00;(0.00) the result has two
// decimals, no positive affixes, and parentheses around negatives; for 0 alone, negatives get a
// minus sign.
NumberFormat NumberFormatOf(const Section& first, const Section& second) {
  int decimals = 0;
  bool after_point = false;
  for (const Piece& piece : first.pieces) {
    after_point |= piece.Is(u'.');
    // Digit places count only once the point has been passed.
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

// Sorts the pieces into a date picture and a time picture. Text is held in literal_ until the next
// code shows up, and then joins the picture in use before it: d/m/yyyy h:mm becomes the date
// "d/M/yyyy " and the time "H:mm". The section must outlive the builder, which refers to its
// pieces.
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
    // The empty code flushes text that follows the last real one.
    AddCode(*current_, u"");
    return NumberFormat::InitDateTime(date_, time_);
  }

 private:
  // Looks past separators and AM/PM, whose letter() is zero.
  char16_t NextLetter(size_t index) const {
    while (++index < pieces_.size()) {
      if (const char16_t letter = pieces_[index].letter()) return letter;
    }
    return u'\0';
  }

  // Weekdays of other calendars, and fractions of a second.
  bool IsDropped(size_t index) const {
    // In ss.00 the point and both zeros go, because symbols leave previous_letter_ at s.
    const Piece& piece = pieces_[index];
    const bool before_zero = index + 1 < pieces_.size() && pieces_[index + 1].Is(u'0');
    return piece.Is(u'a') || piece.Is(u'A') ||
           (previous_letter_ == u's' && (piece.Is(u'0') || (piece.Is(u'.') && before_zero)));
  }

  void AddRun(const Piece& run, char16_t next_letter) {
    const char16_t letter = run.letter();
    const size_t length = run.text.size();
    // A short m means minutes after hours, before seconds, or after seconds if no minutes have
    // come yet. In h:mm:ss m/d the second m follows s, but the minutes are already there, so it is
    // the month.
    const bool after_time = previous_letter_ == u'h' || (previous_letter_ == u's' && !has_minutes_);
    if (letter == u'm' && length < kShortestName && (after_time || next_letter == u's')) {
      has_minutes_ = true;
      AddCode(time_, u"mm");
    } else if (letter == u'm') {
      AddCode(date_, length < kShortestName ? u"M" : u"MMM");
    } else if (letter == u'h') {
      // AM/PM usually comes after the hours, which is why the constructor searches the whole
      // section for it.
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
    // Letters that a picture would read as codes, and its own quote, need quoting; other text can
    // stand bare.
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
  // Text before the first code lands in the date picture, even if only a time follows.
  std::u16string* current_ = &date_;
  std::u16string literal_;
  char16_t previous_letter_ = u'\0';
  bool has_minutes_ = false;
};

}  // namespace

NumberFormat NumberFormat::FromExcelString(std::u16string_view text) {
  const Section first = TakeSection(text);
  // A date or time is settled by the first section alone; the others are not read.
  if (!first.general && first.Has(Piece::Kind::Run)) return PictureBuilder(first).Build();
  if (first.Has(u'@') && !first.HasDigits()) return InitGeneral();
  if (NeedsGeneral(first)) return {};
  // The first call has moved `text` on, so this one reads the second section, or an empty one at
  // the end of the string.
  return NumberFormatOf(first, TakeSection(text));
}

}  // namespace qalt
