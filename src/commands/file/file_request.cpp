/*
 * Parses filter strings into FileFilter entries and matches file names against their patterns.
 */
#include "commands/file/file_request.h"

#include <algorithm>

#include "model/foundation/text.h"

namespace qalt {

bool FileFilter::Matches(std::u16string_view name) const {
  return std::ranges::any_of(patterns, [&](std::u16string_view pattern) {
    return pattern == u"*.*" || WildcardMatchNoCase(pattern, name);
  });
}

std::vector<FileFilter> ParseFileFilters(std::u16string_view list) {
  std::vector<FileFilter> filters;
  while (const auto description = TakeNextListItem(list, u'|')) {
    FileFilter& filter = filters.emplace_back();
    filter.description = *description;
    // For "Text|*.txt; *.csv" the description is "Text" and the patterns are "*.txt" and "*.csv",
    // the blank trimmed. A description with nothing after it gets no patterns and matches no name.
    std::u16string_view patterns = TakeNextListItem(list, u'|').value_or(u"");
    while (const auto pattern = TakeNextListItem(patterns, u';')) {
      filter.patterns.emplace_back(TrimBlanks(*pattern));
    }
  }
  return filters;
}

}  // namespace qalt
