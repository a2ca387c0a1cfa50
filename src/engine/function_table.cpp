/*
 * Builds the table of callable entries and a hash index over their names, both at compile time, so
 * neither needs setting up at start. A lookup by name goes through the hash slots to a position in
 * the table, and that position is the Function value itself. Only the handlers and the outside
 * gate change at run time. Both have to be installed before code that needs them runs, since an
 * entry without a handler cannot be called and a missing gate refuses.
 */
#include "engine/function_table.h"

#include <algorithm>
#include <bit>

namespace qalt {
namespace {

// Gives each argument hint a name whose value is its string id, so that a function row can name
// its hint and the table can cast it to StringId.
enum class Hint : uint16_t {
  None = 0,
#define QALT_HINT(name, id, text) name = (id),
#include "resources/argument_hints.inc"
#undef QALT_HINT
};

struct PrimitiveRow {
  Primitive primitive;
  uint8_t min_arguments;
  uint8_t max_arguments;
};

// The counts only fill the call token. A primitive pops the operands that it knows it has.
constexpr PrimitiveRow kPrimitiveRows[] = {
    {Primitive::SetCell, 4, 4},
    {Primitive::ActivateSheet, 1, 1},
    {Primitive::SetRowHeight, 4, 4},
    {Primitive::SetDefaultRowHeight, 2, 2},
    {Primitive::SetRowHidden, 2, 2},
    {Primitive::SetColumnWidth, 2, 2},
    {Primitive::SetColumnHidden, 2, 2},
    {Primitive::SetBold, 1, 1},
    {Primitive::SetItalic, 1, 1},
    {Primitive::SetUnderline, 1, 1},
    {Primitive::RestoreRow, 4, 4},
    {Primitive::RestoreColumn, 4, 4},
    {Primitive::Select, 4, 4},
    {Primitive::ApplyFormat, 40, 40},
    {Primitive::Erase, 0, 0},
    {Primitive::Sort, 8, 8},
    {Primitive::FillRight, 0, 0},
    {Primitive::FillDown, 0, 0},
    {Primitive::Clear, 0, 0},
    {Primitive::AutoFitRows, 0, 0},
    {Primitive::PasteTiled, 1, 1},
    {Primitive::Recalculate, 0, 0},
    {Primitive::InsertCells, 0, 0},
    {Primitive::DeleteCells, 0, 0},
    {Primitive::MoveReferences, 0, 0},
    {Primitive::AutoFitColumn, 1, 1},
    {Primitive::AutoFitRow, 1, 1},
    {Primitive::FillSeries, 6, 6},
    {Primitive::SetAlignment, 2, 2},
    {Primitive::Merge, 4, 4},
    {Primitive::Unmerge, 0, 0},
    {Primitive::SetRowOutlineLevel, 2, 2},
    {Primitive::SetColumnOutlineLevel, 2, 2},
    {Primitive::UpdateRowOutlineDepth, 0, 0},
    {Primitive::UpdateColumnOutlineDepth, 0, 0},
    {Primitive::SetOutlineColumnHidden, 2, 2},
    {Primitive::GoalSeek, 5, 5},
    {Primitive::AddValidation, 12, 255},
    {Primitive::RemoveValidation, 1, 1},
    {Primitive::ReplaceValidation, 10, 255},
    {Primitive::MergeValidation, 0, 0},
    {Primitive::ExtendValidationDown, 0, 0},
    {Primitive::ExtendValidationRight, 0, 0},
};

// Each row is stored at the index of its own function, so the order of the rows does not matter.
// An index that no row fills keeps an empty name and zero counts.
constexpr auto kEntries = [] {
  std::array<FunctionEntry, kFunctionTableSize> entries{};
  // A function row may end with this word, which then expands to `ReachesOutside || false`, hence
  // true. Without it the bare `false` remains.
  constexpr bool ReachesOutside = true;
#define QALT_FUNCTION(name, fewest, most, category, hint, help_id, help, ...)          \
  entries[FunctionIndex(Function::name).value()] = {u"" #name,                         \
                                                    fewest,                            \
                                                    most,                              \
                                                    FunctionCategory::category,        \
                                                    static_cast<StringId>(Hint::hint), \
                                                    static_cast<StringId>(help_id),    \
                                                    __VA_OPT__(__VA_ARGS__ ||) false};
#include "resources/functions.inc"
#undef QALT_FUNCTION
  for (const PrimitiveRow& row : kPrimitiveRows) {
    // The name stays empty, which keeps primitives out of the hash slots, so FindFunction cannot
    // return one.
    entries[FunctionIndex(row.primitive).value()] = {.min_arguments = row.min_arguments,
                                                     .max_arguments = row.max_arguments};
  }
  return entries;
}();

// Function names are ASCII, so no other letter needs folding.
constexpr char16_t FoldCase(char16_t c) { return c >= u'a' && c <= u'z' ? c - u'a' + u'A' : c; }

// Names are found through an open hash table that is at most a third full.
constexpr size_t kSlotCount = std::bit_ceil(size_t{3} * kFunctionTableSize);
// Negative, because 0 is the index of a real entry.
constexpr int16_t kFreeSlot = -1;

// Case is folded before hashing, so that "ab" and "AB" start at the same slot: both hash to 65 *
// 31 + 66 = 2081 before the remainder. Overflow merely wraps, as size_t does.
constexpr size_t FirstSlot(std::u16string_view name) {
  constexpr size_t kMultiplier = 31;
  size_t hash = 0;
  for (const char16_t c : name) hash = hash * kMultiplier + FoldCase(c);
  return hash % kSlotCount;
}

constexpr size_t NextSlot(size_t slot) { return (slot + 1) % kSlotCount; }

constexpr auto kSlots = [] {
  std::array<int16_t, kSlotCount> slots{};
  slots.fill(kFreeSlot);
  for (int16_t index = 0; index < kFunctionTableSize; ++index) {
    if (kEntries[index].name.empty()) continue;
    // A name whose slot is taken moves on to the next free one, from the last slot back to the
    // first. There are more slots than entries, so the search ends.
    size_t slot = FirstSlot(kEntries[index].name);
    while (slots[slot] != kFreeSlot) slot = NextSlot(slot);
    slots[slot] = index;
  }
  return slots;
}();

}  // namespace

StringId CategoryCaption(FunctionCategory category) {
  // The caption ids must follow one another in the order of the enum: Financial, with value 4,
  // takes the fourth id after CategoryAll.
  return StringId::CategoryAll + static_cast<int>(category);
}

const FunctionEntry& GetFunctionEntry(FunctionIndex index) {
  // Static, so that the returned reference stays valid.
  static constexpr FunctionEntry kNoEntry;
  return index.IsValid() ? kEntries[index.value()] : kNoEntry;
}

std::optional<Function> FindFunction(std::u16string_view name) {
  // Follows the same path as the insertion. A free slot proves the name absent, since the name
  // would have been put there.
  for (size_t slot = FirstSlot(name); kSlots[slot] != kFreeSlot; slot = NextSlot(slot)) {
    if (std::ranges::equal(kEntries[kSlots[slot]].name, name, {}, FoldCase, FoldCase)) {
      return static_cast<Function>(kSlots[slot]);
    }
  }
  return std::nullopt;
}

namespace {
OutsideGate outside_gate = nullptr;
}  // namespace

void InstallOutsideGate(OutsideGate gate) { outside_gate = gate; }

// Only gives the answer. On a refusal Interpreter::Call drops the arguments and pushes FALSE, so
// the gate has to leave them on the stack.
bool MayCallOutside(FunctionIndex command, ValueStack& stack) {
  return outside_gate && outside_gate(command, stack);
}

void InstallHandlers(std::span<const HandlerRow> rows) {
  for (const HandlerRow& row : rows) {
    // The checked access throws for an index beyond the table instead of writing past its end.
    internal::function_handlers.at(row.index.value()) = row.handler;
  }
}

}  // namespace qalt
