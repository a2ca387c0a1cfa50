// Run by the build: copies the manual, and fills in its function reference from the function table.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/function_table.h"
#include "platform/characters.h"

namespace qalt {
namespace {

constexpr std::string_view kMarker = "<!-- function reference -->";

std::string Html(std::u16string_view text) {
  std::string html;
  for (const char c : platform::ToUtf8(text)) {
    switch (c) {
      case '&': html += "&amp;"; break;
      case '<': html += "&lt;"; break;
      case '>': html += "&gt;"; break;
      default: html += c;
    }
  }
  return html;
}

std::vector<FunctionEntry> EntriesByName(FunctionCategory category) {
  std::vector<FunctionEntry> entries;
  for (int index = 0; index < kFunctionTableSize; ++index) {
    const FunctionEntry& entry = GetFunctionEntry(index);
    if (entry.category == category && !entry.name.empty()) entries.push_back(entry);
  }
  std::ranges::sort(entries, [](const FunctionEntry& a, const FunctionEntry& b) {
    return platform::CompareNoCase(a.name, b.name) < 0;
  });
  return entries;
}

std::string Definition(const FunctionEntry& entry) {
  return "<dt>" + Html(entry.name) + "<span>(" + Html(LoadString(entry.hint)) +
         ")</span></dt>\n<dd>" + Html(LoadString(entry.help)) + "</dd>\n";
}

std::string FunctionReference() {
  std::string links;
  std::string groups;
  for (int number = 0; number < kFunctionCategoryCount; ++number) {
    const auto category = static_cast<FunctionCategory>(number);
    const std::vector<FunctionEntry> entries = EntriesByName(category);
    if (entries.empty()) continue;

    const std::string anchor = "category-" + std::to_string(number);
    const std::string tag_end = "\">" + Html(LoadString(CategoryCaption(category)));
    links.append("<li><a href=\"#").append(anchor).append(tag_end).append("</a></li>\n");
    groups.append("<h3 id=\"").append(anchor).append(tag_end).append("</h3>\n<dl>\n");
    for (const FunctionEntry& entry : entries) groups += Definition(entry);
    groups += "</dl>\n";
  }
  return "<ul>\n" + links + "</ul>\n" + groups;
}

bool MakeHelp(const char* manual_path, const char* help_path) {
  std::ifstream manual(manual_path);
  std::string text(std::istreambuf_iterator<char>(manual), {});
  const size_t marker = text.find(kMarker);
  if (marker == text.npos) return false;

  std::ofstream help(help_path);
  help << text.replace(marker, kMarker.size(), FunctionReference());
  help.close();
  return help.good();
}

}  // namespace
}  // namespace qalt

int main(int argc, char** argv) {
  if (argc == 3 && qalt::MakeHelp(argv[1], argv[2])) return EXIT_SUCCESS;
  std::fputs("make_help MANUAL OUTPUT: cannot read the first or write the second\n", stderr);
  return EXIT_FAILURE;
}
