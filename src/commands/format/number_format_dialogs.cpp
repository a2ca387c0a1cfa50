/*
 * Fills two dialogs from an entry of the workbook's format table and, on OK, builds a format from
 * their controls and finds or adds it there. Both hold the caller's index by reference and write
 * it only in OnOk, so a dialog that is dismissed leaves it alone. The date dialog cuts a picture
 * such as "d-MMM-yyyy" into three parts and two separators when it loads, and joins them again
 * when accepted.
 */
#include "commands/format/number_format_dialogs.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "engine/text/display_format.h"
#include "model/foundation/locale_settings.h"
#include "model/foundation/text.h"
#include "model/workbook.h"
#include "resources/dialogs/format_cells.h"
#include "resources/strings.h"

namespace qalt {
namespace {

using Choices = std::vector<std::u16string>;

constexpr std::u16string_view kHelpTopic = u"number_format";
constexpr int kMaxDecimals = 9;

// In the order of the lists. A part's first letter tells its kind.
constexpr std::u16string_view kDateParts[] = {u"", u"d", u"M", u"MMM", u"yy", u"yyyy"};
constexpr std::u16string_view kDatePartLetters = u"dMy";
constexpr std::u16string_view kDefaultDatePicture = u"d-MMM-yyyy";
constexpr DateTimeControl kPartLists[] = {DateTimeControl::FirstPart, DateTimeControl::SecondPart,
                                          DateTimeControl::ThirdPart};
constexpr DateTimeControl kSeparatorLists[] = {DateTimeControl::FirstSeparator,
                                               DateTimeControl::SecondSeparator};

NumberFormatTable& Formats() { return CurrentWorkbook().number_formats; }

// Selects `current`, which joins the choices unless it is among them.
void OfferChoices(platform::Dialog& dialog, platform::Id list, Choices choices,
                  std::u16string_view current) {
  // A value that is not found gives an index equal to the size, which is just where it is then
  // appended: with "" and "%" on offer, " kg" gets index 2.
  const auto index = std::ranges::find(choices, current) - choices.begin();
  if (index == std::ssize(choices)) choices.emplace_back(current);
  for (const std::u16string& choice : choices) dialog.AddItem(list, choice);
  dialog.Select(list, static_cast<int>(index));
}

// The currency symbol, with its blank if it has one, on the side where the locale writes it.
Affixes CurrencyAffixes() {
  const std::u16string& symbol = CurrentLocale().currency_symbol;
  switch (CurrentLocale().currency_position) {
    case CurrencyPosition::After: return {.suffix = symbol};
    case CurrencyPosition::BeforeWithBlank: return {.prefix = symbol + u' '};
    case CurrencyPosition::AfterWithBlank: return {.suffix = u' ' + symbol};
    default: return {.prefix = symbol};
  }
}

std::u16string_view Take(std::u16string_view& rest, size_t length) {
  // A search that found nothing passes npos as the length. substr then takes all that is left, but
  // the prefix must be removed by the size taken.
  const std::u16string_view taken = rest.substr(0, length);
  rest.remove_prefix(taken.size());
  return taken;
}

std::u16string_view TakeSeparator(std::u16string_view& picture) {
  return Take(picture, picture.find_first_of(kDatePartLetters));
}

// The longest listed part that the next run of one letter starts with, so that "dd" reads as "d".
int TakeDatePart(std::u16string_view& picture) {
  const std::u16string_view run = Take(picture, picture.find_first_not_of(picture.substr(0, 1)));
  // Runs backwards so that "yyyy" is tried before "yy" and "MMM" before "M"; "MMMM" thus gives
  // "MMM". It stops at the empty part 0 at the latest, which is also the result for a picture that
  // is used up.
  int part = std::size(kDateParts) - 1;
  while (!run.starts_with(kDateParts[part])) --part;
  return part;
}

}  // namespace

std::u16string DateTimeSample(const NumberFormat& format) {
  // 23 can be no month and 15 is past noon, so a sample shows which number is the day and whether
  // the clock has 12 or 24 hours.
  constexpr double kSampleSerial = 36303.6563657407;  // 23 May 1999, 15:45:10
  return FormatValueForDisplay(CellValue::DateTime(kSampleSerial), format);
}

NumberFormatDialogProc::NumberFormatDialogProc(int& index)
    : DialogProc(kNumberFormatDialog, kHelpTopic), index_(index) {}

void NumberFormatDialogProc::Load() {
  using enum NumberFormatControl;
  // General and anything below it are ruled out before the table is indexed. Without a number
  // format to start from, the dialog shows Integer, and index_ stays as it was until OK.
  const bool is_own =
      index_ > builtin_format::General && Formats()[index_].kind == NumberFormat::Kind::Number;
  const NumberFormat& format = Formats()[is_own ? index_ : builtin_format::Integer];

  Choices prefixes = {u""};
  Choices suffixes = {u"", u"%"};
  Choices negative_prefixes = {u"-", u"("};
  Choices negative_suffixes = {u"", u"%", u")"};
  // A negative format carries its sign in its affixes, so the currency is offered with the sign
  // joined to it: "$" in front adds "-$" and "($", "€" behind adds "€" and "€)".
  const auto [before, after] = CurrencyAffixes();
  if (!before.empty()) {
    prefixes.push_back(before);
    negative_prefixes.insert(negative_prefixes.end(), {u'-' + before, u'(' + before});
  }
  if (!after.empty()) {
    suffixes.push_back(after);
    negative_suffixes.insert(negative_suffixes.end(), {after, after + u')'});
  }
  OfferChoices(*this, Prefix, prefixes, format.positive.prefix);
  OfferChoices(*this, Suffix, suffixes, format.positive.suffix);
  OfferChoices(*this, NegativePrefix, negative_prefixes, format.negative.prefix);
  OfferChoices(*this, NegativeSuffix, negative_suffixes, format.negative.suffix);

  // Counting from 0 makes an item's position equal to its number of decimals, which the Select
  // below relies on.
  for (int count = 0; count <= kMaxDecimals; ++count) AddItem(Decimals, IntToText(count));
  Select(Decimals, format.decimals);
  SetChecked(Thousands, format.thousands);
}

void NumberFormatDialogProc::OnOk() {
  using enum NumberFormatControl;
  index_ = Formats().FindOrAdd(NumberFormat::InitNumber(
      Chosen<int>(Decimals), IsChecked(Thousands), {Text(Prefix), Text(Suffix)},
      {Text(NegativePrefix), Text(NegativeSuffix)}));
  End(platform::kOk);
}

DateTimeFormatDialogProc::DateTimeFormatDialogProc(int& index)
    : DialogProc(kDateTimeFormatDialog, kHelpTopic), index_(index) {}

void DateTimeFormatDialogProc::Load() {
  const bool is_own = Formats()[index_].kind == NumberFormat::Kind::DateTime;
  const NumberFormat& format = Formats()[is_own ? index_ : builtin_format::ShortDate];

  SetChecked(DateTimeControl::HasDate, !format.date_picture.empty());
  ShowDatePicture(format.date_picture.empty() ? kDefaultDatePicture : format.date_picture);

  SetChecked(DateTimeControl::HasTime, !format.time_picture.empty());
  for (int time = builtin_format::Time12; time <= builtin_format::Time24WithSeconds; ++time) {
    const int item = AddItem(DateTimeControl::Time, DateTimeSample(Formats()[time]));
    // The first time is selected provisionally and gives way to a later one with the same picture,
    // so there is a selection even when the format has no time.
    if (item == 0 || Formats()[time].time_picture == format.time_picture) {
      Select(DateTimeControl::Time, item);
    }
  }
  EnableLists();
}

void DateTimeFormatDialogProc::ShowDatePicture(std::u16string_view picture) {
  const Choices separators = {u" ", {CurrentLocale().date_separator}, u"-"};
  TakeSeparator(picture);
  for (size_t i = 0; i < std::size(kPartLists); ++i) {
    for (const std::u16string_view part : kDateParts) {
      AddItem(kPartLists[i],
              part.empty() ? u"" : DateTimeSample(NumberFormat::InitDateTime(part, {})));
    }
    // For "MMM-yy" the lists get parts 3, 4 and 0, and the separators "-" and, as the picture is
    // then used up, the blank that is first on offer.
    Select(kPartLists[i], TakeDatePart(picture));
    if (i == std::size(kSeparatorLists)) break;
    const std::u16string_view separator = TakeSeparator(picture);
    OfferChoices(*this, kSeparatorLists[i], separators,
                 separator.empty() ? separators.front() : separator);
  }
}

void DateTimeFormatDialogProc::EnableLists() {
  for (const DateTimeControl list : kPartLists) Enable(list, IsChecked(DateTimeControl::HasDate));
  for (const DateTimeControl list : kSeparatorLists) {
    Enable(list, IsChecked(DateTimeControl::HasDate));
  }
  Enable(DateTimeControl::Time, IsChecked(DateTimeControl::HasTime));
}

bool DateTimeFormatDialogProc::PartsDiffer() const {
  // Parts are compared by their first letter, so "M" and "MMM" clash. Two empty parts are equal
  // too, so one at most may be empty.
  const auto kind = [&](int i) { return kDateParts[Selection(kPartLists[i])].substr(0, 1); };
  return kind(0) != kind(1) && kind(0) != kind(2) && kind(1) != kind(2);
}

// Undoes ShowDatePicture: "MMM", "-", "yy", a blank and an empty part join to "MMM-yy " and are
// trimmed to "MMM-yy".
std::u16string DateTimeFormatDialogProc::DatePicture() const {
  std::u16string picture;
  for (size_t i = 0; i < std::size(kPartLists); ++i) {
    picture += kDateParts[Selection(kPartLists[i])];
    if (i < std::size(kSeparatorLists)) picture += Text(kSeparatorLists[i]);
  }
  // A blank beside an empty part would only make a twin of a format that exists.
  return std::u16string(TrimBlanks(picture));
}

void DateTimeFormatDialogProc::OnOk() {
  const bool has_date = IsChecked(DateTimeControl::HasDate);
  const bool has_time = IsChecked(DateTimeControl::HasTime);
  if (!has_date && !has_time) {
    index_ = builtin_format::ShortDate;
  } else if (PartsDiffer()) {
    // Load added the time formats from Time12 on without gaps, so an item's position is its
    // distance from Time12.
    const int time = builtin_format::Time12 + Selection(DateTimeControl::Time);
    index_ = Formats().FindOrAdd(NumberFormat::InitDateTime(
        has_date ? DatePicture() : u"", has_time ? Formats()[time].time_picture : u""));
  } else {
    // Returns without End, so the dialog stays open with index_ unchanged and the parts can be
    // corrected.
    return ShowNotice(StringId::InvalidDateFormat);
  }
  End(platform::kOk);
}

}  // namespace qalt
