/*
 * Turns what Qt knows of a locale into one flat record, and writes dates and times from pictures.
 * Load gathers the separators, the forms of money and the names of months and days in one go, and
 * Current keeps the single record that the rest reads. SetLocale assigns a new record in place, so
 * a reference from UserLocale stays valid but then shows the new values. ExpandPicture is the one
 * parser of pictures: the two formatters write fields through it, and OrderOf uses it only to see
 * which letters come first.
 */
#include "platform/locale.h"

#include <QLocale>
#include <algorithm>
#include <array>

namespace qalt::platform {
namespace {

constexpr char16_t kNoBreakSpace = u'\u00A0';
constexpr char16_t kQuote = u'\'';
constexpr int kMonths = 12;
constexpr int kWeekdays = 7;
constexpr int kHoursOnDial = 12;
constexpr int kYearsInCentury = 100;

struct Name {
  std::u16string brief;
  std::u16string full;
};

// Holds names as well as LocaleInfo, so that FormatDate needs no call to Qt.
struct Locale {
  LocaleInfo info;
  std::array<Name, kMonths> months;
  std::array<Name, kWeekdays> weekdays;  // From Sunday.
};

// Copies a picture's literal text, and lets `field(out, letter, count)` write each run of one
// letter. The field returns false for a letter that means nothing to it.
template <typename Field>
std::u16string ExpandPicture(std::u16string_view picture, Field field) {
  std::u16string out;
  bool quoted = false;
  while (!picture.empty()) {
    const char16_t unit = picture.front();
    // find_first_not_of gives npos when the rest of the picture is a single run, and min turns
    // that into the run's length.
    size_t count = std::min(picture.find_first_not_of(unit), picture.size());
    if (unit == kQuote) {
      // Quotes are taken two at a time at most. A pair writes one quote, inside quoted text or
      // outside, and a single one switches quoting: 'o''clock' gives o'clock, and ''' writes a
      // quote and then switches.
      count = std::min<size_t>(count, 2);
      if (count == 2) {
        out += kQuote;
      } else {
        quoted = !quoted;
      }
    } else if (quoted || !field(out, unit, count)) {
      out.append(count, unit);
    }
    picture.remove_prefix(count);
  }
  return out;
}

// Pads with zeros but never cuts: 5 with two digits gives 05, and 12 with one digit gives 12. The
// result is always true, so that a field can return the call directly.
bool AppendNumber(std::u16string& out, int number, size_t least_digits) {
  const std::string digits = std::to_string(number);
  if (digits.size() < least_digits) out.append(least_digits - digits.size(), u'0');
  out.append(digits.begin(), digits.end());
  return true;
}

bool AppendNumberOrName(std::u16string& out, int number, const Name& name, size_t count) {
  if (count <= 2) return AppendNumber(out, number, count);
  out += count == 3 ? name.brief : name.full;
  return true;
}

// Expands the picture only to visit the letters outside quotes, and drops the output. Three or
// more d are a weekday's name and do not count, so "dddd, MMMM d, yyyy" yields "Mdy" and the month
// comes first. Without any field the answer is MonthDayYear.
DateOrder OrderOf(const QString& format) {
  std::u16string fields;
  ExpandPicture(format.toStdU16String(), [&](std::u16string&, char16_t letter, size_t count) {
    if (letter == u'y' || letter == u'M' || (letter == u'd' && count <= 2)) fields += letter;
    return true;
  });
  if (fields.starts_with(u'y')) return DateOrder::YearMonthDay;
  return fields.starts_with(u'd') ? DateOrder::DayMonthYear : DateOrder::MonthDayYear;
}

// The first of the candidates that the format uses; else the first candidate.
char16_t SeparatorOf(const QString& format, std::u16string_view candidates) {
  const std::u16string text = format.toStdU16String();
  // The earliest place in the text decides, not the order of the candidates: "dd-MM/yy" gives '-',
  // although '/' leads kDateSeparators.
  const size_t at = text.find_first_of(candidates);
  return at == text.npos ? candidates.front() : text[at];
}

// An amount reduced to the notation of kNegativeCurrencyForms.
std::u16string CurrencyForm(const QLocale& locale, int amount) {
  std::u16string form;
  QString text = locale.toCurrencyString(amount, QStringLiteral("$"));
  for (const QChar c : text.replace(locale.negativeSign(), QStringLiteral("-"))) {
    if (c.isDigit()) form += u'n';
    if (c.isSpace()) form += u' ';
    if (QStringView(u"$-()").contains(c)) form += c.unicode();
  }
  return form;
}

CurrencyPosition CurrencyPositionOf(const QLocale& locale) {
  // One digit is enough, since only the end of the form is compared. What matches none of the
  // three endings counts as Before.
  const std::u16string form = CurrencyForm(locale, 1);
  if (form.ends_with(u"n $")) return CurrencyPosition::AfterWithBlank;
  if (form.ends_with(u"n$")) return CurrencyPosition::After;
  return form.ends_with(u"$ n") ? CurrencyPosition::BeforeWithBlank : CurrencyPosition::Before;
}

uint8_t NegativeCurrencyFormOf(const QLocale& locale) {
  constexpr uint8_t kLeadingMinus = 1;
  const auto* found = std::ranges::find(kNegativeCurrencyForms, CurrencyForm(locale, -1));
  // A form that the table lacks is reported as "-$n", index 1. A form that it has gives its
  // position, such as 8 for "-n $".
  if (found == std::end(kNegativeCurrencyForms)) return kLeadingMinus;
  return static_cast<uint8_t>(found - kNegativeCurrencyForms);
}

CodePage AnsiCodePageOf(const QLocale& locale) {
  static constexpr struct {
    CodePage code_page;
    const char* languages;
  } kRows[] = {{874, "th"},
               {932, "ja"},
               {936, "zh"},
               {949, "ko"},
               {1250, "bs cs hr hu pl ro sk sl sq"},
               {1251, "be bg kk ky mk mn ru sr tg tt uk"},
               {1253, "el"},
               {1254, "az tr uz"},
               {1255, "he"},
               {1256, "ar fa ur"},
               {1257, "et lt lv"},
               {1258, "vi"}};
  constexpr CodePage kTraditionalChinese = 950;
  // Must come before the table, where "zh" stands for 936 whatever the script.
  if (locale.script() == QLocale::TraditionalHanScript) return kTraditionalChinese;
  const QString language = QLocale::languageToCode(locale.language());
  for (const auto& row : kRows) {
    // Splitting the row compares whole language codes rather than parts of the list.
    if (QString::fromLatin1(row.languages).split(u' ').contains(language)) return row.code_page;
  }
  return kWesternCodePage;
}

// `money` is the locale of amounts of money, which the host may name apart from the others.
LocaleInfo InfoOf(const QLocale& locale, const QLocale& money) {
  // Digits are always ASCII here, so the separators of other scripts' digits are not taken.
  const bool comma = locale.decimalPoint() == u",";
  const QString group = locale.groupSeparator();
  // Starts from the mark that the decimal separator leaves free. Only a space or an apostrophe in
  // the locale replaces it; any other group separator leaves this choice standing.
  char16_t thousands = comma ? u'.' : u',';
  // Narrow and other spaces all become U+00A0.
  if (group.size() == 1 && group[0].isSpace()) thousands = kNoBreakSpace;
  if (group == u"'" || group == u"\u2019") thousands = kQuote;

  // Qt's date pictures share d, M, y and the single quotes with ExpandPicture, so the short one
  // can be stored as it is and given to FormatDate.
  const QString date = locale.dateFormat(QLocale::ShortFormat);
  const QString time = locale.timeFormat(QLocale::ShortFormat);
  const char16_t date_separator = SeparatorOf(date, kDateSeparators);
  return {.decimal_separator = comma ? u',' : u'.',
          .list_separator = comma ? u';' : u',',
          .thousands_separator = thousands,
          .date_separator = date_separator,
          // With a dot for both, 1.2.03 could be a date or a time.
          .time_separator = date_separator == u'.' ? u':' : SeparatorOf(time, kTimeSeparators),
          .clock_24_hours = !time.contains(u'a', Qt::CaseInsensitive),
          .date_order = OrderOf(date),
          .long_date_order = OrderOf(locale.dateFormat(QLocale::LongFormat)),
          .currency_symbol = money.currencySymbol().toStdU16String(),
          .currency_position = CurrencyPositionOf(money),
          .negative_currency_form = NegativeCurrencyFormOf(money),
          .am_text = locale.amText().toStdU16String(),
          .pm_text = locale.pmText().toStdU16String(),
          .short_date_picture = date.toStdU16String(),
          .ansi_code_page = AnsiCodePageOf(locale)};
}

// QLocale also falls back to the C locale for a name that it does not know, so such a name ends up
// as American English too.
QLocale WithLanguage(const QLocale& locale) {
  return locale.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates)
                                         : locale;
}

// The locale that the environment names for one category, found as the C library finds it. The
// host's system locale takes only the symbol of money from its category, and the rest of the form
// of an amount from the language of the messages.
QLocale HostCategoryLocale(const char* category) {
  for (const char* variable : {"LC_ALL", category, "LANG"}) {
    const QString name = qEnvironmentVariable(variable);
    // The first variable that is not empty ends the search, even when it names the C locale:
    // LC_ALL=C gives American English and LANG is not asked.
    if (!name.isEmpty()) return WithLanguage(QLocale(name));
  }
  return WithLanguage(QLocale::c());
}

Locale Load(std::string_view name) {
  const QLocale host =
      WithLanguage(name.empty() ? QLocale::system() : QLocale(QString::fromUtf8(name)));
  // A locale given by name also rules money, so the environment has no influence on it.
  const QLocale money = name.empty() ? HostCategoryLocale("LC_MONETARY") : host;

  Locale locale{.info = InfoOf(host, money)};
  for (int month = 1; month <= kMonths; ++month) {
    // The standalone names are those of a month by itself, which in some languages differ from the
    // form used beside a day.
    locale.months[month - 1] = {
        host.standaloneMonthName(month, QLocale::ShortFormat).toStdU16String(),
        host.standaloneMonthName(month).toStdU16String()};
  }
  for (int day = Qt::Monday; day <= Qt::Sunday; ++day) {
    // Qt counts from Monday as 1 to Sunday as 7, and 7 % 7 puts Sunday at index 0.
    locale.weekdays[day % kWeekdays] = {
        host.standaloneDayName(day, QLocale::ShortFormat).toStdU16String(),
        host.standaloneDayName(day).toStdU16String()};
  }
  return locale;
}

Locale& Current() {
  // Loaded at the first call. When that call comes from SetLocale, the host's locale is still
  // loaded here and then overwritten.
  static Locale locale = Load({});
  return locale;
}

}  // namespace

const LocaleInfo& UserLocale() { return Current().info; }

std::u16string FormatDate(const SystemTime& time, std::u16string_view picture) {
  const Name& weekday = Current().weekdays[time.day_of_week % kWeekdays];
  // Month 1 gives index 0 and month 12 gives 11. A month of 0 gives 11 as well, which keeps the
  // index inside the array. The weekday is taken from the time's own field, not worked out from
  // the date.
  const Name& month = Current().months[(time.month + kMonths - 1) % kMonths];
  return ExpandPicture(picture, [&](std::u16string& out, char16_t letter, size_t count) {
    switch (letter) {
      case u'd': return AppendNumberOrName(out, time.day, weekday, count);
      case u'M': return AppendNumberOrName(out, time.month, month, count);
      case u'y':
        // For 2005, y gives 5 and yy gives 05. Three or more letters give at least four digits, so
        // 987 becomes 0987.
        return count <= 2 ? AppendNumber(out, time.year % kYearsInCentury, count)
                          : AppendNumber(out, time.year, 4);
      default: return false;
    }
  });
}

std::u16string FormatTime(const SystemTime& time, std::u16string_view picture) {
  const std::u16string& half =
      time.hour < kHoursOnDial ? UserLocale().am_text : UserLocale().pm_text;
  // Maps 0 and 12 to 12, and 13 to 1: (13 + 11) % 12 + 1.
  const int dial_hour = (time.hour + kHoursOnDial - 1) % kHoursOnDial + 1;
  return ExpandPicture(picture, [&](std::u16string& out, char16_t letter, size_t count) {
    // Longer runs count as two letters, so hhh writes the same as hh.
    const size_t digits = std::min<size_t>(count, 2);
    switch (letter) {
      case u'h': return AppendNumber(out, dial_hour, digits);
      case u'H': return AppendNumber(out, time.hour, digits);
      case u'm': return AppendNumber(out, time.minute, digits);
      case u's': return AppendNumber(out, time.second, digits);
      // Starting at 0 is valid even for an empty text, which then writes nothing.
      case u't': out.append(half, 0, count == 1 ? 1 : half.size()); return true;
      default: return false;
    }
  });
}

void SetLocale(std::string_view name) { Current() = Load(name); }

}  // namespace qalt::platform
