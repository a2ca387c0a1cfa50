// From a number format to Excel's format string.
#include "files/excel/number_formats/format_codes.h"
#include "model/formats/number_format.h"

namespace qalt {
namespace {

using namespace format_codes;
using platform::ToLower;

std::u16string EscapeFormatLiteral(std::u16string_view text, std::u16string_view plain = u"$%") {
  std::u16string escaped;
  for (const char16_t c : text) {
    if (!IsOneOf(c, plain) && !platform::IsLowSurrogate(c)) escaped += u'\\';
    escaped += c;
  }
  return escaped;
}

// A prefix of $ with thousands and two decimals gives $#,##0.00.
std::u16string NumberSection(const NumberFormat& format, const Affixes& affixes) {
  std::u16string text = EscapeFormatLiteral(affixes.prefix) + (format.thousands ? u"#,##0" : u"0");
  if (format.decimals > 0) text.append(u".").append(format.decimals, u'0');
  return text + EscapeFormatLiteral(affixes.suffix);
}

// Has an unused length because PictureToExcel takes either this or DateCode through one pointer
// type.
std::u16string_view TimeCode(char16_t letter, size_t /*length*/) {
  switch (letter) {
    case u'h': return u"h";
    case u'm': return u"mm";
    case u's': return u"ss";
    case u't': return kAmPm;
    default: return {};
  }
}

std::u16string PictureToExcel(std::u16string_view picture, decltype(DateCode)* code_of) {
  std::u16string text;
  bool quoted = false;
  while (!picture.empty()) {
    const size_t run = RunLength(picture);
    const std::u16string_view code = quoted ? u"" : code_of(ToLower(picture[0]), run);
    // Two quotes in a row stand for one in the text, and an odd one left over opens or closes
    // quoted text. Three therefore write one quote and switch the state.
    if (picture[0] == kPictureQuote) {
      text += EscapeFormatLiteral(picture.substr(0, run / 2));
      quoted ^= run % 2 == 1;
    } else if (code.empty()) {
      // Slash and colon stay bare, so that they remain separators.
      text += EscapeFormatLiteral(picture.substr(0, run), u"/:");
    } else {
      text += code;
    }
    picture.remove_prefix(run);
  }
  return text;
}

}  // namespace

std::u16string NumberFormat::ToExcelString() const {
  if (kind == Kind::General) return u"@";
  if (kind == Kind::Number) {
    if (general) return std::u16string(kGeneral);
    return NumberSection(*this, positive) + u";" + NumberSection(*this, negative);
  }
  std::u16string text = PictureToExcel(date_picture, DateCode);
  // Keeps the two pictures apart. One read from Excel often brings this space at the end of its
  // date part already.
  if (!text.empty() && !time_picture.empty() && text.back() != u' ') text += u' ';
  return text + PictureToExcel(time_picture, TimeCode);
}

}  // namespace qalt
