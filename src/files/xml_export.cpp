#include "files/xml_export.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace qalt {
namespace {

// Whether XML lets a name begin with the unit, or hold it further on. A name takes no colon here,
// which readers of namespaces would take for a prefix; a surrogate stands for a character beyond
// the first plane, and every such character but the last plane's may stand in a name.
bool MayStartName(char16_t unit) {
  constexpr std::pair<char16_t, char16_t> kRanges[] = {
      {u'A', u'Z'},     {u'_', u'_'},     {u'a', u'z'},     {0xC0, 0xD6},     {0xD8, 0xF6},
      {0xF8, 0x2FF},    {0x370, 0x37D},   {0x37F, 0x1FFF},  {0x200C, 0x200D}, {0x2070, 0x218F},
      {0x2C00, 0x2FEF}, {0x3001, 0xDB7F}, {0xDC00, 0xDFFF}, {0xF900, 0xFDCF}, {0xFDF0, 0xFFFD}};
  return std::ranges::any_of(
      kRanges, [&](auto range) { return unit >= range.first && unit <= range.second; });
}

bool MayContinueName(char16_t unit) {
  return MayStartName(unit) || (unit >= u'0' && unit <= u'9') || unit == u'-' || unit == u'.' ||
         unit == 0xB7 || (unit >= 0x300 && unit <= 0x36F) || unit == 0x203F || unit == 0x2040;
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Whether the unit at the index is half of a surrogate pair, or no surrogate at all.
bool IsWhole(std::u16string_view text, size_t index) {
  const char16_t unit = text[index];
  if (IsHighSurrogate(unit)) return index + 1 < text.size() && IsLowSurrogate(text[index + 1]);
  if (IsLowSurrogate(unit)) return index > 0 && IsHighSurrogate(text[index - 1]);
  return true;
}

// The text as content. A character that XML cannot hold at all, such as most control characters,
// becomes the replacement character.
std::u16string Escaped(std::u16string_view text) {
  constexpr char16_t kReplacement = 0xFFFD;
  std::u16string escaped;
  for (size_t index = 0; index < text.size(); ++index) {
    const char16_t unit = text[index];
    switch (unit) {
      case u'&': escaped += u"&amp;"; break;
      case u'<': escaped += u"&lt;"; break;
      case u'>': escaped += u"&gt;"; break;
      default: {
        const bool is_allowed = (unit >= u' ' || unit == u'\t' || unit == u'\n' || unit == u'\r') &&
                                unit != 0xFFFE && unit != 0xFFFF && IsWhole(text, index);
        escaped += is_allowed ? unit : kReplacement;
      }
    }
  }
  return escaped;
}

// The text as a name that XML allows: each unit that may not stand where it is becomes '_', and
// a name that may not begin as it does gets one before it.
std::u16string ElementName(std::u16string_view text) {
  std::u16string name;
  for (size_t index = 0; index < text.size(); ++index) {
    name += IsWhole(text, index) && MayContinueName(text[index]) ? text[index] : u'_';
  }
  if (name.empty() || !MayStartName(name.front())) name.insert(0, 1, u'_');
  return name;
}

std::u16string Element(const std::u16string& name, const std::u16string& content) {
  return u"<" + name + u">" + content + u"</" + name + u">";
}

}  // namespace

void WriteXmlExport(const Workbook& workbook, const ExportContext& context) {
  const Sheet& sheet = *workbook.SheetAt(0);
  const auto text_at = [&](CellPosition at) { return sheet.GetCell(at).value.ToText(); };
  std::vector<std::pair<int, std::u16string>> headers;
  for (int column = 0; column < sheet.RowCellCount(0); ++column) {
    if (sheet.HasValue({0, column}))
      headers.emplace_back(column, ElementName(text_at({0, column})));
  }

  context.stream.WriteByteOrderMark();
  context.stream.WriteLine(u"<QQ>");
  for (int row = 1; row <= sheet.LastRowIndex() && !ErrorStatus::IsPending(); ++row) {
    std::u16string fields;
    for (const auto& [column, header] : headers)
      fields += Element(header, Escaped(text_at({row, column})));
    context.stream.WriteLine(Element(ElementName(sheet.name), fields));
  }
  context.stream.WriteText(u"</QQ>");
}

}  // namespace qalt
