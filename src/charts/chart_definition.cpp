// The definition of a chart: its options, as the arguments of the task command Chart.
#include "charts/chart_view.h"
#include "model/foundation/text.h"
#include "resources/dialogs/chart.h"

namespace qalt {
namespace {

// In the order of ChartType, because names and types are converted by index. The first name also
// stands in for a type out of range.
constexpr std::u16string_view kTypeNames[kChartTypeCount] = {
    u"Bar", u"Line", u"LineMarkers", u"Pie", u"XY", u"XYLines", u"XYLinesMarkers"};
constexpr std::u16string_view kTypeKeyword = u"Type";
constexpr std::u16string_view kSeriesInRows = u"Series:Rows";
constexpr std::u16string_view kSeriesInColumns = u"Series:Columns";

// The text after the keyword and its colon, in an item that has such a text. Yes and No are texts
// too, since a title may well be one of them.
std::optional<std::u16string_view> TextAfter(std::u16string_view keyword,
                                             std::u16string_view item) {
  // The 1 is for the colon: "Type:Pie" yields "Pie", while "Type" and "Type:" yield nothing.
  if (MatchChartKeyword(item, keyword) == KeywordMatch::None || item.size() <= keyword.size() + 1) {
    return std::nullopt;
  }
  return item.substr(keyword.size() + 1);
}

}  // namespace

std::optional<ChartType> ChartTypeFromName(std::u16string_view name) {
  for (int type = 0; type < kChartTypeCount; ++type) {
    if (EqualsNoCase(name, kTypeNames[type])) return ChartType{type};
  }
  return std::nullopt;
}

std::u16string_view ChartTypeName(ChartType type) {
  const int index = static_cast<int>(type);
  return kTypeNames[index >= 0 && index < kChartTypeCount ? index : 0];
}

KeywordMatch MatchChartKeyword(std::u16string_view item, std::u16string_view keyword) {
  // An item shorter than the keyword fails here, so the substr below cannot start beyond its end.
  if (!EqualsNoCase(item.substr(0, keyword.size()), keyword)) return KeywordMatch::None;
  const std::u16string_view rest = item.substr(keyword.size());
  if (rest.empty() || EqualsNoCase(rest, u":Yes")) return KeywordMatch::Yes;
  if (EqualsNoCase(rest, u":No")) return KeywordMatch::No;
  // For the keyword Type, "Type:Pie" is Text, whereas "Types" and a bare "Type:" do not match.
  return rest.starts_with(u':') && rest.size() > 1 ? KeywordMatch::Text : KeywordMatch::None;
}

// Leaves out titles that are empty and switches that are at their defaults, so the text describes
// the chart only when its items are applied to fresh options. A plain chart may give an empty
// text.
std::u16string ChartView::ToDefinitionText() const {
  std::u16string text;
  const auto add = [&](std::u16string_view item) {
    if (!text.empty()) text += u',';
    // Quoted one by one, since a title may itself contain the comma that separates the items.
    text += QuoteText(item);
  };

  const ChartOptions defaults;
  for (const auto& [name, control, title] : kChartTitles) {
    if (!(options.*title).empty()) add(std::u16string(name) + u':' + options.*title);
  }
  if (options.type != defaults.type) add(ChartTypeName(options.type));
  if (!options.series_in_rows) add(kSeriesInColumns);
  for (const auto& [name, control, on] : kChartSwitches) {
    // A switch that is on by default has to be written with ":No" to be turned off, and one that
    // is off by default needs just its name.
    if (options.*on != defaults.*on) add(std::u16string(name) + (options.*on ? u"" : u":No"));
  }
  return text;
}

// Takes one item, in any order, and returns false for one it does not understand, leaving the
// options as they were. Later items override earlier ones.
bool ChartView::ApplyDefinitionItem(std::u16string_view item) {
  if (const std::optional<ChartType> type = ChartTypeFromName(item)) {
    options.type = *type;
    return true;
  }
  if (const auto name = TextAfter(kTypeKeyword, item);
      name && item.size() <= kMaxChartTitleLength) {
    // An unknown type name keeps the current type, yet the item counts as understood.
    options.type = ChartTypeFromName(*name).value_or(options.type);
    return true;
  }
  for (const auto& [name, control, on] : kChartSwitches) {
    const KeywordMatch match = MatchChartKeyword(item, name);
    // A switch name followed by other text is not consumed here but goes on to the tests below.
    if (match != KeywordMatch::Yes && match != KeywordMatch::No) continue;
    options.*on = match == KeywordMatch::Yes;
    return true;
  }
  if (EqualsNoCase(item, kSeriesInRows) || EqualsNoCase(item, kSeriesInColumns)) {
    options.series_in_rows = EqualsNoCase(item, kSeriesInRows);
    return true;
  }
  for (const auto& [name, control, title] : kChartTitles) {
    const std::optional<std::u16string_view> text = TextAfter(name, item);
    // A title that is too long is not cut. The item is passed over and the result is false.
    if (!text || text->size() > kMaxChartTitleLength) continue;
    options.*title = *text;
    return true;
  }
  return false;
}

}  // namespace qalt
