// The formats that a workbook starts with, and the removal of those that the user added.
#include "model/foundation/locale_settings.h"
#include "model/workbook.h"

namespace qalt {
namespace {

// Takes the symbol and its place from the current locale. The negative affixes wrap the finished
// positive ones: with "$" before the digits they are "($" and ")" in parentheses, or "-$" and an
// empty suffix.
NumberFormat CurrencyFormat(int decimals) {
  const LocaleSettings& locale = CurrentLocale();
  Affixes positive;
  switch (locale.currency_position) {
    case CurrencyPosition::Before: positive.prefix = locale.currency_symbol; break;
    case CurrencyPosition::After: positive.suffix = locale.currency_symbol; break;
    case CurrencyPosition::BeforeWithBlank: positive.prefix = locale.currency_symbol + u' '; break;
    case CurrencyPosition::AfterWithBlank: positive.suffix = u' ' + locale.currency_symbol; break;
  }
  Affixes negative = locale.HasNegativeCurrencyInParentheses()
                         ? Affixes{u'(' + positive.prefix, positive.suffix + u')'}
                         : Affixes{u'-' + positive.prefix, positive.suffix};
  return NumberFormat::InitNumber(decimals, true, std::move(positive), std::move(negative));
}

// The built-in date or time format `index` of a locale with those pictures.
NumberFormat BuiltinDateTimeFormat(const LocaleSettings::Pictures& pictures, int index) {
  // This index alone fills both pictures, borrowing those of the short date and the 24-hour time.
  if (index == builtin_format::DateAndTime) {
    return NumberFormat::InitDateTime(pictures[static_cast<int>(Picture::ShortDate)],
                                      pictures[static_cast<int>(Picture::Time24)]);
  }
  // The others take their pictures in the same order.
  const std::u16string& picture = pictures[index - builtin_format::ShortDate];
  // Indices 6 to 9 are dates and 10 to 13 times: index 9 reads pictures[3] as a date picture,
  // index 10 reads pictures[4] as a time picture. Callers must keep to 6 to 14, as nothing here
  // checks the index.
  return index < builtin_format::Time12 ? NumberFormat::InitDateTime(picture, {})
                                        : NumberFormat::InitDateTime({}, picture);
}

}  // namespace

void Workbook::AddBuiltinNumberFormats() {
  const LocaleSettings& locale = CurrentLocale();
  const auto date_time = [&](int index) { return BuiltinDateTimeFormat(locale.pictures, index); };
  // In the order of builtin_format.
  for (const NumberFormat& format : {
           // A default record is a general format of Kind::Number, unlike the InitGeneral() one at
           // the end, which is of Kind::General.
           NumberFormat(),
           NumberFormat::InitNumber(0, false, {}, {u"-"}),
           NumberFormat::InitNumber(2, false, {}, {u"-"}),
           CurrencyFormat(0),
           CurrencyFormat(2),
           NumberFormat::InitNumber(2, false, {u"", u"%"}, {u"-", u"%"}),
           date_time(builtin_format::ShortDate),
           date_time(builtin_format::DayMonthYear),
           date_time(builtin_format::DayMonth),
           date_time(builtin_format::MonthYear),
           date_time(builtin_format::Time12),
           date_time(builtin_format::Time24),
           date_time(builtin_format::Time12WithSeconds),
           date_time(builtin_format::Time24WithSeconds),
           date_time(builtin_format::DateAndTime),
           NumberFormat::InitGeneral(),
       }) {
    last_builtin_number_format = number_formats.Add(format);
  }
}

// Makes the format once for each combination of date order, date separator and time separator,
// whatever the current locale is. Formats that come out equal are not merged.
std::vector<NumberFormat> BuiltinDateTimeFormatsOfEveryLocale(int index) {
  constexpr DateOrder kOrders[] = {DateOrder::MonthDayYear, DateOrder::DayMonthYear,
                                   DateOrder::YearMonthDay};
  std::vector<NumberFormat> formats;
  for (const DateOrder order : kOrders) {
    for (const char16_t date_separator : platform::kDateSeparators) {
      for (const char16_t time_separator : platform::kTimeSeparators) {
        formats.push_back(BuiltinDateTimeFormat(
            LocaleSettings::PicturesOf(order, date_separator, time_separator), index));
      }
    }
  }
  return formats;
}

void Workbook::AddDefaultFonts() {
  constexpr uint8_t kFirstFontsReservedByte = 55;
  constexpr uint16_t kPlain = 0;
  constexpr uint16_t kBold = 1;
  constexpr uint16_t kItalic = FontRecord::kItalic.mask();

  fonts.Add({.reserved_byte = kFirstFontsReservedByte, .color = kAutomaticFontColor, .family = 0});
  const uint16_t styles[] = {kBold, kItalic, kBold | kItalic, kBold | kItalic, kPlain};
  for (const uint16_t options : styles) {
    FontRecord font{
        .options = options, .color = kAutomaticFontColor, .family = 0, .face = u"Arial"};
    // Boldness is held both as an option bit and as a weight, so the two are set together.
    if (options & kBold) font.weight = platform::kBoldWeight;
    fonts.Add(font);
  }
}

// Gives the index of a cell format that equals format 0 without being it. The member keeps the
// index between calls, so the search resumes at the last twin and moves up only if that one no
// longer matches. When it reaches the end, a copy is appended.
int Workbook::TwinOfDefaultStyle() {
  int& twin = default_style_twin_;
  // Format 0 equals itself, so index 0 must be ruled out.
  const auto is_twin = [&] { return twin > 0 && cell_formats[twin].Equals(cell_formats[0]); };
  while (twin < cell_formats.size() && !is_twin()) ++twin;
  if (twin >= cell_formats.size()) twin = cell_formats.Add(cell_formats[0]);
  return twin;
}

// Cell formats name number formats by index, so indices above the removed one must drop by one.
// After deleting 20, a style that used 20 falls back to General, one that used 21 now names 20,
// and one that used 19 is untouched.
bool Workbook::DeleteNumberFormat(int index) {
  if (!IsUserNumberFormat(index) || !number_formats.HasIndex(index)) return false;
  for (int style = 0; style < cell_formats.size(); ++style) {
    CellFormat format = cell_formats[style];
    const int old_index = format.number_format();
    if (old_index < index) continue;
    format.SetNumberFormat(old_index == index ? builtin_format::General : old_index - 1);
    cell_formats.Set(style, format);
  }
  number_formats.RemoveAt(index);
  return true;
}

}  // namespace qalt
