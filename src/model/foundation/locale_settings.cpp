/*
 * Turns the user's locale into the settings and format pictures that the rest of the program reads
 * through one shared record. Load takes the platform's values first, then derives the pictures
 * from the date order and separators just read.
 */
#include "model/foundation/locale_settings.h"

#include <algorithm>

namespace qalt {
namespace {

constexpr size_t kMaxCurrencySymbolLength = 5;

std::u16string DatePicture(DateOrder order, const std::u16string& year) {
  if (order == DateOrder::YearMonthDay) return year + u"/M/d";
  return (order == DateOrder::DayMonthYear ? u"d/M/" : u"M/d/") + year;
}

}  // namespace

void LocaleSettings::Load() {
  LocaleInfo::operator=(platform::UserLocale());
  // A longer symbol is cut to its first 5 characters.
  currency_symbol = currency_symbol.substr(0, kMaxCurrencySymbolLength);
  pictures = PicturesOf(date_order, date_separator, time_separator);
}

LocaleSettings::Pictures LocaleSettings::PicturesOf(DateOrder order, char16_t date_separator,
                                                    char16_t time_separator) {
  // The entries must stay in the order of Picture, whose values index this array.
  Pictures pictures = {DatePicture(order, u"yy"),
                       u"d-MMM-yy",
                       u"d-MMM",
                       u"MMM-yy",
                       u"h:mm tt",
                       u"H:mm",
                       u"h:mm:ss tt",
                       u"H:mm:ss",
                       DatePicture(order, u"yyyy")};
  // Until here "/" and ":" only mark where the separators go.
  for (std::u16string& picture : pictures) {
    std::replace(picture.begin(), picture.end(), u'/', date_separator);
    std::replace(picture.begin(), picture.end(), u':', time_separator);
  }
  return pictures;
}

bool LocaleSettings::HasNegativeCurrencyInParentheses() const {
  return platform::kNegativeCurrencyForms[negative_currency_form].starts_with(u'(');
}

LocaleSettings& CurrentLocale() {
  static LocaleSettings settings;
  return settings;
}

}  // namespace qalt
