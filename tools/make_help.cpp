// Run by the build: copies the manual, and fills in its function reference from the function table.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/function_table.h"
#include "platform/characters.h"

namespace qalt {
namespace {

// Reads the manual, replaces a marker in it with HTML built from the function table, and writes
// the result to a second path. The reference has a list of links to the categories, then a group
// of definitions for each, sorted by name. Table texts are UTF-16 and pass through Html, which
// converts and escapes them, before they join the page.
constexpr std::string_view kMarker = "<!-- function reference -->";

std::string Html(std::u16string_view text) {
  std::string html;
  // Going byte by byte is sound, since no byte of a multibyte UTF-8 character can equal one of
  // these ASCII signs.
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
    // Table slots with an empty name are left out, so they get no definition.
    if (entry.category == category && !entry.name.empty()) entries.push_back(entry);
  }
  std::ranges::sort(entries, [](const FunctionEntry& a, const FunctionEntry& b) {
    return platform::CompareNoCase(a.name, b.name) < 0;
  });
  return entries;
}

// The names of the hint, without its brackets and spaces; quoted names stay whole.
std::vector<std::u16string> ArgumentNames(std::u16string_view hint) {
  // Starts with one empty name for the loop to fill, so an empty hint would give one blank name,
  // not none.
  std::vector<std::u16string> names(1);
  bool in_quotes = false;
  for (const char16_t c : hint) {
    if (c == u'"') in_quotes = !in_quotes;
    if (!in_quotes && c == u',') {
      // A space is dropped only at the start of a name: "number, [digits]" gives "number" and
      // "digits".
      names.emplace_back();
    } else if (in_quotes || (c != u'[' && c != u']' && (c != u' ' || !names.back().empty()))) {
      names.back() += c;
    }
  }
  return names;
}

// Arguments that a function takes and its hint does not name.
std::u16string_view UnnamedArgument(const FunctionEntry& entry) {
  const std::optional<Function> function = FindFunction(entry.name);
  if (function == Function::VLookup || function == Function::HLookup) return u"sorted";
  return u"ignored";
}

// The hint shown in the program is short, and may leave out what the function allows. The manual
// gives every argument that the function takes, with those that may be left out in brackets.
std::u16string Signature(const FunctionEntry& entry) {
  const std::u16string hint(LoadString(entry.hint));
  std::vector<std::u16string> names;
  if (!hint.empty()) names = ArgumentNames(hint);
  // An open-ended hint is returned as it stands, because its arguments can't be listed up to the
  // maximum.
  if (!names.empty() && names.back() == u"...") return hint;
  // Cuts surplus names or pads missing ones, so the loop below can index up to max_arguments.
  names.resize(entry.max_arguments, std::u16string(UnnamedArgument(entry)));
  std::u16string signature;
  for (int index = 0; index < entry.max_arguments; ++index) {
    // The bracket opens before the comma: with a minimum of 1 and a maximum of 3, the result is
    // "a[, b, c]".
    if (index == entry.min_arguments) signature += u'[';
    if (index > 0) signature += u", ";
    signature += names[index];
  }
  if (entry.min_arguments < entry.max_arguments) signature += u']';
  return signature;
}

std::string Definition(const FunctionEntry& entry) {
  return "<dt>" + Html(entry.name) + "<span>(" + Html(Signature(entry)) + ")</span></dt>\n<dd>" +
         Html(LoadString(entry.help)) + "</dd>\n";
}

std::string FunctionReference() {
  std::string links;
  std::string groups;
  for (int number = 0; number < kFunctionCategoryCount; ++number) {
    const auto category = static_cast<FunctionCategory>(number);
    const std::vector<FunctionEntry> entries = EntriesByName(category);
    // An empty category gets neither link nor heading, but its number stays used, so anchors can
    // have gaps.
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
  // An unreadable manual gives an empty text and also ends here, before the output is opened and
  // truncated.
  if (marker == text.npos) return false;

  std::ofstream help(help_path);
  help << text.replace(marker, kMarker.size(), FunctionReference());
  // Closing flushes the buffer, so a late write error still shows in good().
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
