/*
 * Turns cells into tab-separated lines and back. A paste first measures the block that the text
 * covers, lets PlanPaste and BeginPaste refuse it, clears the planned range, and then splits the
 * text again to store its fields. Both passes split at the same characters and stop at the sheet's
 * edges.
 */
#include "files/clipboard_text.h"

#include <algorithm>

#include "files/imported_cells.h"
#include "files/paste_target.h"
#include "model/foundation/text.h"

namespace qalt {
namespace {

// The text doubles its storage, and the host makes copies of it in its own encodings.
constexpr size_t kBytesPerRenderedUnit = 6 * sizeof(char16_t);

// As far as it lies on the sheet.
CellRange MeasureText(std::u16string_view text, CellPosition target) {
  // A line with two tabs has three fields, so from column 2 it reaches column 4.
  CellRange block = CellRange::Of(target);
  for (int row = target.row; row <= kLastRow; ++row) {
    const auto line = TakeNextListItem(text, u'\n');
    if (!line) break;
    const auto last_column =
        std::min<ptrdiff_t>(target.column + std::ranges::count(*line, u'\t'), kLastColumn);
    block.UnionWith(CellRange::Of({row, static_cast<int>(last_column)}));
  }
  return block;
}

OwnedValue ParseField(std::u16string_view field, CellOrigin origin) {
  std::u16string text(field);
  // This also removes the carriage return left on a line's last field when lines end in CR LF.
  std::erase_if(text, [](char16_t unit) { return unit < u' '; });
  if (text.size() > kMaxFieldLength) {
    text.resize(kMaxFieldLength);
    ImportedTextCuts::Note();
  }
  {
    // A field that does not parse, or raises an error on the way, becomes a text below.
    const ErrorAttempt attempt;
    std::optional<ParsedInput> input = CellValue::ParseInput(text, origin);
    if (input && !attempt.failed()) return std::move(input->value);
  }
  return OwnedValue::Text(text);
}

}  // namespace

std::u16string RenderClipboardText(const Sheet& sheet, const CellRange& range) {
  std::u16string text;
  // Rows past the last one in use give nothing, but an empty row before it still gives a line end.
  for (int row = range.first_row; row <= std::min(range.last_row, sheet.LastRowIndex()); ++row) {
    std::u16string line;
    const int last_column = std::min(range.last_column, sheet.LastValueColumnInRow(row));
    for (int column = range.first_column; column <= last_column; ++column) {
      if (column > range.first_column) line += u'\t';
      line += sheet.GetCell({row, column}).value.ToText();
    }
    line += u"\r\n";
    const size_t size = text.size() + line.size();
    // Checked only when the text must outgrow its storage: 1000 units ask for 12000 bytes.
    if (size > text.capacity() && !HasMemoryFor(size * kBytesPerRenderedUnit)) return {};
    text += line;
  }
  return text;
}

bool PasteClipboardText(Workbook& workbook, ImportContext& context, std::u16string_view text) {
  // The text ends at its first null, or stays whole without one.
  text = text.substr(0, text.find(u'\0'));
  if (text.empty()) return ErrorStatus::Set(Error::Clipboard);
  Sheet& sheet = workbook.active_sheet();
  const CellRange block = MeasureText(text, context.target);
  context.cut = false;
  if (!PlanPaste(sheet, block, context)) return false;

  if (!BeginPaste(sheet, context)) return false;
  sheet.ClearAll(context.paste_range);
  // A pending error ends the loop before the next row, and rows already stored stay.
  for (int row = block.first_row; row <= block.last_row && !ErrorStatus::IsPending(); ++row) {
    std::u16string_view line = TakeNextListItem(text, u'\n').value_or(u"");
    for (CellPosition at{row, block.first_column}; at.IsOnSheet(); ++at.column) {
      const auto field = TakeNextListItem(line, u'\t');
      if (!field) break;
      StoreImportedValue(sheet, at, ParseField(*field, sheet.OriginOf(at)));
    }
  }
  return !ErrorStatus::IsPending();
}

}  // namespace qalt
