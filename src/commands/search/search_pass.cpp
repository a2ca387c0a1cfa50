#include "commands/search/search_pass.h"

#include "app/active_cell.h"
#include "engine/text/display_format.h"
#include "model/foundation/text.h"
#include "model/workbook.h"

namespace qalt {
namespace {

constexpr size_t kMaxReplacedLength = 2047;

// Case mapping keeps every character in its place, so positions hold for the text as it is.
std::u16string Folded(std::u16string text, const SearchOptions& options) {
  if (!options.case_sensitive) {
    for (char16_t& unit : text) unit = ToUpper(unit);
  }
  return text;
}

// False, with the text unchanged, when the result would be too long to edit.
bool SpliceText(std::u16string& text, std::u16string_view insertion, size_t index, size_t count) {
  if (text.size() - count + insertion.size() > kMaxReplacedLength) return false;
  text.replace(index, count, insertion);
  return true;
}

}  // namespace

SearchPass::SearchPass(const SearchOptions& options, const CellRange& range, CellPosition start)
    : options_(options),
      pattern_(Folded(options.text, options)),
      range_(range),
      start_(start),
      last_(start) {
  if (options.wildcards && !options.entire_cells && !pattern_.empty()) {
    pattern_ = FormatText(u"*%s*", {pattern_});
  }
}

std::optional<CellPosition> SearchPass::FindNextMatch() {
  RangeIterator cells(ActiveSheet(), range_, options_.order);
  cells.SeekBefore(last_);
  while (const Cell* cell = cells.NextCell()) {
    const CellPosition at = cells.position();
    if (wrapped_ && Rank(at) >= Rank(start_)) break;
    if ((last_is_tested_ && at == last_) || !Matches(at, *cell)) continue;
    last_ = at;
    last_is_tested_ = true;
    return at;
  }
  if (std::exchange(wrapped_, true)) return std::nullopt;
  last_ = range_.first();
  last_is_tested_ = false;
  return FindNextMatch();
}

int SearchPass::Rank(CellPosition at) const {
  return options_.order == WalkOrder::RowMajor ? at.row * kColumnCount + at.column
                                               : at.column * kRowCount + at.row;
}

bool SearchPass::Matches(CellPosition at, const Cell& cell) const {
  // A formula too long to be written out has no text to find.
  const ErrorAttempt too_long;
  const std::u16string text =
      Folded(options_.look_in == LookIn::Formulas
                 ? GetValueText(cell.value)
                 : FormatValueForDisplay(cell.value.Result(),
                                         ActiveSheet().EffectiveFormat(at).number_format()),
             options_);
  if (options_.wildcards) return WildcardMatch(pattern_, text);
  return options_.entire_cells ? text == pattern_ : text.find(pattern_) != std::u16string::npos;
}

std::optional<std::u16string> ReplaceInText(std::u16string text, const SearchOptions& options,
                                            Occurrences which) {
  if (options.entire_cells) return options.replacement;
  if (options.text.empty()) return std::nullopt;

  const std::u16string searched = Folded(text, options);
  const std::u16string sought = Folded(options.text, options);
  bool replaced = false;
  for (size_t found = searched.find(sought); found != std::u16string::npos;
       found = searched.find(sought, found + sought.size())) {
    // What follows an occurrence is still as it was, so it is placed from the end.
    const size_t index = text.size() - (searched.size() - found);
    if (!SpliceText(text, options.replacement, index, sought.size())) break;
    replaced = true;
    if (which == Occurrences::First) break;
  }
  return replaced ? std::optional(std::move(text)) : std::nullopt;
}

}  // namespace qalt
