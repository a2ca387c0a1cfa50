/*
 * Turns cell values into the text that a cell shows. A number or date with a matching format goes
 * through that format's decimals, affixes or pictures, and everything else takes the general form
 * of its kind. When a column width is given, the finished text is measured, and one that is too
 * wide loses decimals or becomes number signs. The exact variants start from the general text,
 * read it back, and choose a fuller form when it does not return the same value. Separators and
 * general date pictures come from the current locale at each call.
 */
#include "engine/text/display_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/compile/typed_input.h"
#include "model/foundation/date_serial.h"
#include "model/foundation/locale_settings.h"
#include "model/foundation/numbers.h"
#include "model/foundation/text.h"
#include "model/workbook.h"
#include "platform/locale.h"

namespace qalt {
namespace {

constexpr double kRadix = 10;
constexpr int kMaxShownDecimals = 9;
constexpr double kLargestPlain = 1e10;
constexpr double kSmallestPlain = 1e-4;

// Without a precision it has the fewest digits that read back as the number.
template <typename... Precision>
std::string Print(double number, std::chars_format form, Precision... precision) {
  using Limits = std::numeric_limits<double>;
  // Room for 308 + 2 * 17 = 342 characters. The largest double has 309 whole digits, which leaves
  // 33 for sign, point and decimals, so a precision must stay well below that. std::to_chars adds
  // no terminator; its end pointer bounds the string.
  char digits[Limits::max_exponent10 + 2 * Limits::max_digits10];
  return {digits, std::to_chars(digits, std::end(digits), number, form, precision...).ptr};
}

std::string WithoutTrailingZeros(std::string digits) {
  // Without a point the zeros are part of the number, so 100 stays as it is. 5.000 becomes "5."
  // here and loses the point next, and -0.00 ends as 0.
  if (digits.find('.') != std::string::npos) digits.resize(digits.find_last_not_of('0') + 1);
  if (digits.back() == '.') digits.pop_back();
  return digits == "-0" ? "0" : digits;
}

// From 1.500e+07 to 1.5e7.
std::string CompactScientific(const std::string& digits) {
  const size_t mark = digits.find('e');
  const char* sign = digits[mark + 1] == '-' ? "e-" : "e";
  // The search skips the mark, the sign and leading zeros of the exponent, so e-05 yields 5. An
  // exponent of zero would leave nothing to find and substr would throw; callers pass only numbers
  // for which NeedsExponent holds.
  return WithoutTrailingZeros(digits.substr(0, mark)) + sign +
         digits.substr(digits.find_first_not_of("e+-0", mark));
}

std::u16string Localized(std::string_view digits) {
  std::u16string text = FromAscii(digits);
  std::ranges::replace(text, u'.', CurrentLocale().decimal_separator);
  return text;
}

bool NeedsExponent(double number) {
  // Both limits themselves are still written plainly, and so is zero, which has no exponent to
  // show.
  return number != 0 && (std::abs(number) > kLargestPlain || std::abs(number) < kSmallestPlain);
}

// About fourteen significant digits.
std::u16string GeneralNumberText(double number) {
  constexpr int kMantissaDecimals = 14;
  constexpr int kMostDecimals = 17;
  constexpr double kBounds[] = {1e-3, 1e-2, 1e-1, 1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
  if (!std::isfinite(number)) return ErrorValueText(ErrorValue::Num);
  if (NeedsExponent(number)) {
    return Localized(
        CompactScientific(Print(number, std::chars_format::scientific, kMantissaDecimals)));
  }
  // The test above has limited the magnitude to 1e10, so the cast cannot overflow. Zero of either
  // sign ends here as 0.
  if (number == std::trunc(number)) return IntToText(static_cast<int64_t>(number));
  // Each bound passed takes one decimal away. 123.456 passes six of them, from 1e-3 to 1e2, and
  // gets 17 - 6 = 11 decimals, which with its 3 whole digits makes 14. 0.05 passes two and gets
  // 15, the first of which is a zero.
  const auto passed = std::ranges::upper_bound(kBounds, std::abs(number)) - std::begin(kBounds);
  const int decimals = kMostDecimals - static_cast<int>(passed);
  return Localized(WithoutTrailingZeros(Print(number, std::chars_format::fixed, decimals)));
}

double RoundMagnitude(double magnitude, int decimals) {
  // A little over a half, so that 1.005 rounds up although its double is smaller.
  constexpr double kHalf = 0.50000000025;
  constexpr double kMostSteps = 1e15;
  const double step = std::pow(kRadix, -decimals);
  // For 1.005 and two decimals the step is 0.01: the sum is slightly over 1.01, which makes 101
  // whole steps and gives 1.01. Expects a magnitude without sign, since floor would round negative
  // numbers the other way.
  const double steps = std::floor((magnitude + kHalf * step) / step);
  // From 1e15 steps on, a double has hardly any digits left beyond the step, so the number is kept
  // as it is.
  return steps < kMostSteps ? steps * step : magnitude;
}

std::u16string FixedNumberText(double number, const NumberFormat& format) {
  constexpr int kGroupSize = 3;
  // Scaling comes before the finite test because it can overflow to infinity.
  if (format.percent) number *= kPercentPerWhole;
  if (!std::isfinite(number)) return ErrorValueText(ErrorValue::Num);

  const int decimals = std::max(format.decimals, 0);
  std::u16string digits = FormatFixedDecimals(RoundMagnitude(std::abs(number), decimals), decimals);
  if (format.thousands) {
    const auto whole_digits = std::ranges::find_if_not(digits, IsDigit) - digits.begin();
    // Works from the right, so an insertion does not shift the places still to come. 1234567.89
    // has 7 whole digits and gets separators at 4 and 1; 123456 stops at 0 and gets none in front.
    for (auto place = whole_digits - kGroupSize; place > 0; place -= kGroupSize) {
      digits.insert(digits.begin() + place, CurrentLocale().thousands_separator);
    }
  }
  // The digits come from the magnitude, so a minus sign appears only if the negative affixes
  // contain it. The sign is that of the number before rounding.
  const Affixes& affixes = number < 0 ? format.negative : format.positive;
  return affixes.prefix + digits + affixes.suffix;
}

std::u16string PicturedDateText(double serial, std::u16string_view date_picture,
                                std::u16string_view time_picture) {
  const std::optional<platform::SystemTime> moment = SerialToDateTime(serial);
  if (!moment) return u"!!ErrDateTime";
  std::u16string text = platform::FormatDate(*moment, date_picture);
  // A date picture that came from Excel ends with the space already.
  if (!date_picture.empty() && !time_picture.empty() && !text.ends_with(u' ')) text += u' ';
  return text + platform::FormatTime(*moment, time_picture);
}

std::u16string GeneralDateText(double serial, Picture date_picture) {
  const LocaleSettings& locale = CurrentLocale();
  const bool has_date = std::abs(serial) >= 1;
  // At least one part is always shown: 3 gives a date, 0.5 a time, 3.5 both, and 0 a time.
  const bool has_time = serial == 0 || serial != std::trunc(serial);
  const auto picture_if = [&](bool wanted, Picture picture) {
    return wanted ? std::u16string_view(locale.picture(picture)) : std::u16string_view();
  };
  return PicturedDateText(serial, picture_if(has_date, date_picture),
                          picture_if(has_time, Picture::Time24WithSeconds));
}

bool ShowsNumbersInGeneral(const NumberFormat& format) {
  return format.kind != NumberFormat::Kind::Number || format.general;
}

FittedText NumberSigns(size_t count) {
  constexpr size_t kMostSigns = 100;
  return {std::u16string(std::min(count, kMostSigns), u'#'), false};
}

FittedText FitGeneralNumber(double number, int width, platform::TextMeasurer& measurer) {
  constexpr int kMostDecimals = 8;
  constexpr int kEnoughDecimals = 6;
  const auto fits = [&](int decimals) {
    return measurer.TextExtent(FormatFixedDecimals(number, decimals)).width <= width;
  };
  if (!fits(0)) return NumberSigns(FormatFixedDecimals(number, 0).size());
  // Stops at the last count that still fits. Trailing zeros are measured too and stripped only
  // afterwards, so the result can be narrower than what was measured, as when 0.50000000 becomes
  // 0.5.
  int decimals = 0;
  while (decimals < kMostDecimals && fits(decimals + 1)) ++decimals;
  return {FormatFixedDecimals(number, decimals, TrailingZeros::Strip), decimals >= kEnoughDecimals};
}

}  // namespace

std::u16string FormatValueForDisplay(const CellValue& value, const NumberFormat& format) {
  if (value.IsNumber() && !ShowsNumbersInGeneral(format)) {
    return FixedNumberText(value.number(), format);
  }
  if (value.IsDateTime() && format.kind == NumberFormat::Kind::DateTime) {
    return PicturedDateText(value.number(), format.date_picture, format.time_picture);
  }
  // Whatever neither branch takes, such as a text, ignores the format.
  return value.ToText();
}

std::u16string FormatValueForDisplay(const CellValue& value, int number_format) {
  return FormatValueForDisplay(value, CurrentWorkbook().number_formats[number_format]);
}

FittedText FormatValueForDisplay(const CellValue& value, int number_format, int width,
                                 platform::TextMeasurer& measurer) {
  const NumberFormat& format = CurrentWorkbook().number_formats[number_format];
  std::u16string text = FormatValueForDisplay(value, format);
  // Texts and logical values are returned whole even when they are too wide.
  if (value.IsText() || value.kind == ValueKind::Logical || text.empty() ||
      measurer.TextExtent(text).width <= width) {
    return {std::move(text)};
  }
  // Only a number in general form may give up decimals. With a format of its own, a number such as
  // 1,234.50 that is too wide becomes eight number signs.
  if (value.IsNumber() && ShowsNumbersInGeneral(format) && std::isfinite(value.number())) {
    return FitGeneralNumber(value.number(), width, measurer);
  }
  return NumberSigns(text.size());
}

std::u16string DateToText(double serial) { return GeneralDateText(serial, Picture::ShortDate); }

std::u16string ExactNumberText(double number) {
  std::u16string general = GeneralNumberText(number);
  // The sum of 0.1 and 0.2 has the general text 0.3, which reads back as a different double, so it
  // is printed as 0.30000000000000004 instead.
  if (!std::isfinite(number) || ParseNumberText(general) == number) return general;
  return Localized(NeedsExponent(number)
                       ? CompactScientific(Print(number, std::chars_format::scientific))
                       : Print(number, std::chars_format::fixed));
}

std::u16string ExactDateText(double serial) {
  std::u16string general = DateToText(serial);
  const CellValue read = ParseNonText(general);
  // A difference below one day is accepted, so a fraction of a second that the text drops does no
  // harm. A short date that leaves out the century can read back as another year, and then the
  // long picture is used.
  const bool is_same_day = read.IsDateTime() && std::abs(read.number() - serial) < 1;
  return is_same_day ? general : GeneralDateText(serial, Picture::LongDate);
}

std::u16string FormatFixedDecimals(double number, int decimals, TrailingZeros zeros) {
  // Asking for more than nine decimals gives nine, and a negative count gives none. This rounds
  // the exact double, so 1.005 with two decimals gives 1.00 unless the caller has applied
  // RoundMagnitude first.
  const std::string digits =
      Print(number, std::chars_format::fixed, std::clamp(decimals, 0, kMaxShownDecimals));
  return Localized(zeros == TrailingZeros::Strip ? WithoutTrailingZeros(digits) : digits);
}

std::u16string CellValue::ToText() const {
  switch (kind) {
    case ValueKind::Logical: return logical() ? u"true" : u"false";
    case ValueKind::Error: return ErrorValueText(error());
    case ValueKind::Text: return std::u16string(GetString());
    case ValueKind::Number: return GeneralNumberText(number());
    case ValueKind::Integer: return IntToText(integer());
    case ValueKind::DateTime: return DateToText(number());
    case ValueKind::Formula: return formula()->GetFormulaText();
    default: return {};
  }
}

std::u16string Sheet::GetCellText(CellPosition at) const {
  const Cell cell = GetCellValueAndStyle(at);
  // A text bypasses the number format. It is copied into a string of its own because the extracted
  // part may point into `cell`, which ends with this call.
  if (cell.value.IsText()) return std::u16string(ExtractCellTaskText(cell.value.GetString()));
  return FormatValueForDisplay(cell.value,
                               CurrentWorkbook().cell_formats[cell.format].number_format());
}

}  // namespace qalt
