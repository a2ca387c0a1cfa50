// Validation rules as operands of edit scripts, and the primitives that change a sheet's rules.
#include "engine/edit/primitives.h"
#include "engine/edit/script_pieces.h"
#include "engine/function_table.h"
#include "engine/value_stack.h"
#include "model/code/code_buffer.h"
#include "model/foundation/text.h"
#include "model/workbook.h"

namespace qalt {
namespace {

// The items of a list travel as one text, since there may be more than the stack can hold.
constexpr char16_t kItemEnd = u'\0';

// As it lies, for a message may contain what would read as a cell task.
std::u16string PopTextWithLength(ValueStack& stack) {
  // A length of zero or less stands alone, and nothing beneath it is popped. Otherwise the text is
  // copied while the popped value still lives.
  return stack.PopInt() > 0 ? std::u16string(stack.PopRaw()->GetString()) : std::u16string();
}

// Code travels as a formula, so that the script owns the texts within it.
void EmitCodeWithLength(CodeBuffer& script, const OwnedCode& code) {
  // The pool gets a copy, so the rule keeps its own code. Without code only the length goes out,
  // which PopCodeWithLength relies on.
  if (code) script.EmitConstant(*FormulaCell::Create(OwnedCode(code).MoveToPool(), {}));
  script.EmitInt32(code.length());
}

OwnedCode PopCodeWithLength(ValueStack& stack) {
  if (stack.PopInt() <= 0) return {};
  const OwnedValue carrier = stack.PopRaw();
  return carrier->IsFormula() ? OwnedCode(PooledCode(carrier->formula()->code)) : OwnedCode();
}

ValidationList& Rules() { return ActiveSheet().validations; }

// A script pushes the index first, then the area, then the rule, and they come off the other way
// round.
void EditOpAddValidation(ValueStack& stack) {
  ValidationRule rule = ValidationRule::ReadFromStack(stack);
  const CellRange area = stack.PopArea();
  Rules().Add(std::move(rule), area, stack.PopInt());
}

// Removing an item moves the later ones down, so a script that removes several goes from the
// highest index to the lowest.
void EditOpRemoveValidation(ValueStack& stack) {
  const int index = stack.PopInt();
  if (index == kEveryValidation) {
    Rules().Free();
  } else {
    Rules().RemoveAt(index);
  }
}

void EditOpReplaceValidation(ValueStack& stack) {
  ValidationRule rule = ValidationRule::ReadFromStack(stack);
  const int index = stack.PopInt();
  // The rule object is overwritten in place, so all items that share it change together. An index
  // outside the list changes nothing, but its operands have been popped by then.
  if (Rules().HasIndex(index)) *Rules()[index].rule = std::move(rule);
}

void EditOpMergeValidation(ValueStack& /*stack*/) {
  constexpr int kLookBack = 8;
  Rules().MergeAdjacent(kLookBack);
}

// Gives the rest of the selection the rules of its first line on the axis.
template <Axis kAxis>
void EditOpExtendValidation(ValueStack& /*stack*/) {
  constexpr Axis kAcross = Across(kAxis);
  const CellRange selection = ActiveSheet().selection.range;
  ValidationList& rules = Rules();
  if (selection.Count(kAxis) == 1 || !rules.AnyIntersects(selection)) return;

  CellRange rest = selection;
  ++rest.First(kAxis);
  // The old rules go even where the first line has none, so that those cells end up without a rule
  // as well.
  rules.RemoveRange(rest);
  // Items from this index on are the ones that the loop appends. They never cover the first line,
  // so FindForCell does not meet them.
  const int old_count = rules.size();
  for (int line = selection.First(kAcross); line <= selection.Last(kAcross); ++line) {
    const auto item = rules.FindForCell(CellPosition::On(kAxis, selection.First(kAxis), line));
    if (!item) continue;
    rest.First(kAcross) = rest.Last(kAcross) = line;
    // Neighbouring lines that share one rule object grow a single item: if B1, C1 and D1 share a
    // rule, filling down gives one item over B:D. A line without a rule breaks the run, since the
    // last item then no longer ends at line - 1.
    const bool continues = rules.size() > old_count && rules.back().rule == rules[*item].rule &&
                           rules.back().area.Last(kAcross) == line - 1;
    if (continues) {
      rules.back().area.UnionWith(rest);
    } else {
      rules.AppendItem(rules[*item].rule, rest);
    }
  }
  rules.MergeAdded(rules.size() - old_count);
}

}  // namespace

// ReadFromStack pops exactly what is pushed here, in reverse, so a change to the order or the
// fields of one must be made in the other too.
void ValidationRule::Serialize(CodeBuffer& script) const {
  script.EmitInt32(static_cast<int32_t>(flags));
  for (const auto* text : {&input_title, &error_title, &input_message, &error_message}) {
    script.EmitStringWithLength(*text);
  }
  EmitCodeWithLength(script, formula1);
  EmitCodeWithLength(script, formula2);
  std::u16string joined;
  // The last item gets its end mark too, so "a" and "b" travel as four characters.
  for (const std::u16string& item : items) joined += item + kItemEnd;
  script.EmitStringWithLength(joined);
}

ValidationRule ValidationRule::ReadFromStack(ValueStack& stack) {
  ValidationRule rule;
  const std::u16string joined = PopTextWithLength(stack);
  // The loop takes views into `joined`, which therefore has to outlive it; AddCopy keeps the items
  // beyond that.
  for (std::u16string_view rest = joined; const auto item = TakeNextListItem(rest, kItemEnd);) {
    rule.items.AddCopy(*item);
  }
  rule.formula2 = PopCodeWithLength(stack);
  rule.formula1 = PopCodeWithLength(stack);
  for (auto* text :
       {&rule.error_message, &rule.input_message, &rule.error_title, &rule.input_title}) {
    *text = PopTextWithLength(stack);
  }
  rule.flags = static_cast<uint32_t>(stack.PopInt());
  return rule;
}

void ValidationList::WriteRangeToScript(CodeBuffer& script, const CellRange& range) const {
  for (int index = 0; index < size(); ++index) {
    CellRange area = (*this)[index].area;
    // Only the part of an item within the range is written, under the item's own index, and in
    // ascending order.
    if (area.IntersectWith(range)) EmitAddValidation(script, index, area, *(*this)[index].rule);
  }
}

void InstallValidationPrimitives() {
  constexpr HandlerRow kRows[] = {
      {Primitive::AddValidation, EditOpAddValidation},
      {Primitive::RemoveValidation, EditOpRemoveValidation},
      {Primitive::ReplaceValidation, EditOpReplaceValidation},
      {Primitive::MergeValidation, EditOpMergeValidation},
      {Primitive::ExtendValidationDown, EditOpExtendValidation<Axis::Rows>},
      {Primitive::ExtendValidationRight, EditOpExtendValidation<Axis::Columns>},
  };
  InstallHandlers(kRows);
}

}  // namespace qalt
