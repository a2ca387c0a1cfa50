#include "platform/characters.h"

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <algorithm>

namespace qalt::platform {
namespace {

std::u16string MapUnits(std::u16string_view text, char16_t (*map)(char16_t)) {
  std::u16string mapped(text);
  for (char16_t& unit : mapped) unit = map(unit);
  return mapped;
}

}  // namespace

// Qt keeps a character whose full mapping takes more than one unit as it is. The simple mapping
// gives one unit for these all the same: the capital I with a dot, and the small Greek vowels with
// a subscript iota, which become their capitals with the iota beneath.
char16_t unicode::ToUpper(char16_t unit) {
  constexpr char16_t kToCapitalIota = 0x1F88 - 0x1F80;
  if (unit >= 0x1F80 && unit <= 0x1FA7 && (unit & kToCapitalIota) == 0)
    return unit + kToCapitalIota;
  if (unit == 0x1FB3 || unit == 0x1FC3 || unit == 0x1FF3) return unit + 0x1FBC - 0x1FB3;
  return QChar(unit).toUpper().unicode();
}
char16_t unicode::ToLower(char16_t unit) {
  constexpr char16_t kCapitalIWithDot = 0x0130;
  if (unit == kCapitalIWithDot) return u'i';
  return QChar(unit).toLower().unicode();
}
bool unicode::IsLetter(char16_t unit) { return QChar(unit).isLetter(); }
bool unicode::IsSpace(char16_t unit) { return QChar(unit).isSpace(); }
bool unicode::IsUnseen(char32_t code_point) {
  // Letters that are drawn as nothing: the Hangul fillers and the Khmer inherent vowels.
  static constexpr char32_t kBlankLetters[] = {0x115F, 0x1160, 0x17B4, 0x17B5, 0x3164, 0xFFA0};
  if (std::ranges::find(kBlankLetters, code_point) != std::end(kBlankLetters)) return true;
  switch (QChar::category(code_point)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph: return true;
    default: return false;
  }
}

std::u16string ToUpper(std::u16string_view text) { return MapUnits(text, ToUpper); }
std::u16string ToLower(std::u16string_view text) { return MapUnits(text, ToLower); }

int CompareNoCase(std::u16string_view a, std::u16string_view b) {
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    if (a[i] == b[i]) continue;
    if (const int difference = ToLower(a[i]) - ToLower(b[i])) return difference;
  }
  return (a.size() > b.size()) - (a.size() < b.size());
}

std::string ToUtf8(std::u16string_view text) { return QStringView(text).toUtf8().toStdString(); }

std::u16string FromUtf8(std::string_view bytes) {
  QStringDecoder decoder(QStringDecoder::Utf8,
                         QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
  return QString(decoder(QByteArrayView(bytes))).toStdU16String();
}

bool IsValidUtf8(std::string_view bytes) { return QByteArrayView(bytes).isValidUtf8(); }

}  // namespace qalt::platform
