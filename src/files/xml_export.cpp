#include "files/xml_export.h"

#include <vector>

namespace qalt {
namespace {

std::u16string Escaped(std::u16string_view text) {
  std::u16string escaped;
  for (const char16_t unit : text) {
    switch (unit) {
      case u'&': escaped += u"&amp;"; break;
      case u'<': escaped += u"&lt;"; break;
      case u'>': escaped += u"&gt;"; break;
      default: escaped += unit;
    }
  }
  return escaped;
}

std::u16string Element(const std::u16string& name, const std::u16string& content) {
  return u"<" + name + u">" + content + u"</" + name + u">";
}

}  // namespace

void WriteXmlExport(const Workbook& workbook, const ExportContext& context) {
  const Sheet& sheet = *workbook.SheetAt(0);
  const auto text_at = [&](CellPosition at) { return Escaped(sheet.GetCell(at).value.ToText()); };
  std::vector<std::pair<int, std::u16string>> headers;
  for (int column = 0; column < sheet.RowCellCount(0); ++column) {
    if (sheet.HasValue({0, column})) headers.emplace_back(column, text_at({0, column}));
  }

  context.stream.WriteByteOrderMark();
  context.stream.WriteLine(u"<QQ>");
  for (int row = 1; row <= sheet.LastRowIndex() && !ErrorStatus::IsPending(); ++row) {
    std::u16string fields;
    for (const auto& [column, header] : headers) fields += Element(header, text_at({row, column}));
    context.stream.WriteLine(Element(Escaped(sheet.name), fields));
  }
  context.stream.WriteText(u"</QQ>");
}

}  // namespace qalt
