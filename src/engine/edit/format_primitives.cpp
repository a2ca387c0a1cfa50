// The primitives that format the selection.
#include "engine/edit/primitives.h"
#include "engine/function_table.h"
#include "engine/value_stack.h"
#include "model/workbook.h"

namespace qalt {
namespace {

// The four parts come off in the reverse of the order in which EmitApplyFormat writes them, and
// each reader must take exactly its own operands or the next one starts in the wrong place.
void EditOpApplyCellFormat(ValueStack& stack) {
  PartialFormat change;
  change.font_mask = FontMask::ReadFromStack(stack);
  change.font = FontRecord::ReadFromStack(stack);
  change.format_mask = FormatMask::ReadFromStack(stack);
  change.format = CellFormat::ReadFromStack(stack);
  ActiveSheet().ApplyFormatToSelection(change);
}

template <FontFlag kStyle>
void EditOpSetFontStyle(ValueStack& stack) {
  // This is the state to set, not a toggle: false writes the normal weight, or no italics or
  // underline, over the whole selection.
  const bool on = stack.PopLogical();
  // The mask picks one of the three.
  PartialFormat change{.format_mask = {FormatFlag::Font}, .font_mask = {kStyle}};
  change.font.weight = on ? platform::kBoldWeight : platform::kNormalWeight;
  change.font.SetItalic(on);
  change.font.underline = on;
  ActiveSheet().ApplyFormatToSelection(change);
}

void EditOpSetAlignment(ValueStack& stack) {
  const HorizontalAlign alignment{stack.PopInt()};
  // Popped even though it may overrule the alignment, because both operands are on the stack in
  // either case.
  const bool to_general = stack.PopLogical();
  // The mask keeps the untouched default fields of this format from reaching the cells.
  PartialFormat change{.format_mask = {FormatFlag::HorizontalAlign}};
  change.format.SetHorizontalAlign(to_general ? HorizontalAlign::General : alignment);
  ActiveSheet().ApplyFormatToSelection(change);
}

}  // namespace

void InstallFormatPrimitives() {
  constexpr HandlerRow kRows[] = {
      {Primitive::ApplyFormat, EditOpApplyCellFormat},
      {Primitive::SetBold, EditOpSetFontStyle<FontFlag::Bold>},
      {Primitive::SetItalic, EditOpSetFontStyle<FontFlag::Italic>},
      {Primitive::SetUnderline, EditOpSetFontStyle<FontFlag::Underline>},
      {Primitive::SetAlignment, EditOpSetAlignment},
  };
  InstallHandlers(kRows);
}

}  // namespace qalt
