// The table of everything that compiled code can call: worksheet functions, edit primitives and
// task commands. The entries are constant; their handlers come from the floors that own them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "model/code/function_id.h"
#include "resources/strings.h"

namespace qalt {

class ValueStack;

// The groups of the Insert Function dialog. No entry belongs to the first two.
enum class FunctionCategory : uint16_t {
  All = 0,
  MostRecentlyUsed = 1,
  Math = 2,
  Statistical = 3,
  Financial = 4,
  DateTime = 5,
  Logical = 6,
  Text = 7,
  Information = 8,
  Database = 9,
  Task = 10,  // the task commands and the primitives
};
inline constexpr int kFunctionCategoryCount = 11;

StringId CategoryCaption(FunctionCategory category);

struct FunctionEntry {
  std::u16string_view name;  // as formula text spells it; empty for a primitive
  uint8_t min_arguments = 0;
  uint8_t max_arguments = 0;
  FunctionCategory category = FunctionCategory::Task;
  StringId hint = StringId::None;  // the argument list; None when there are no arguments
  StringId help = StringId::None;  // one line on what it does; None for a primitive
  // A command that starts a program, deals with a file outside the workbook, plays a sound file,
  // shows a picture, places a call, uses the network or writes or reads the desktop's clipboard.
  // It runs only once the gate lets it.
  bool reaches_outside = false;
};

// The entry at `index`. An index beyond the table gives an entry with no name and no arguments.
const FunctionEntry& GetFunctionEntry(FunctionIndex index);
inline const FunctionEntry& GetFunctionEntry(int index) {
  return GetFunctionEntry(FunctionIndex(index));
}

// The worksheet function or task command of that name, without regard to case.
std::optional<Function> FindFunction(std::u16string_view name);

// Pops `stack.argument_count()` arguments, the last first, and pushes exactly one result. The
// handler of a primitive pops its own operands and pushes nothing.
using FunctionHandler = void (*)(ValueStack& stack);

struct HandlerRow {
  FunctionIndex index;
  FunctionHandler handler;
};

// Gives each row's entry its handler, in place of any earlier one:
//   constexpr HandlerRow kRows[] = {{Function::Len, Len}, {Primitive::Merge, Merge}};
//   InstallHandlers(kRows);
void InstallHandlers(std::span<const HandlerRow> rows);

// Asked before each call of an entry that reaches outside, with the call's arguments on the stack
// and its argument count set. False refuses the call, which then gives FALSE and does nothing.
using OutsideGate = bool (*)(FunctionIndex command, ValueStack& stack);
// Without one every such call is refused.
void InstallOutsideGate(OutsideGate gate);
bool MayCallOutside(FunctionIndex command, ValueStack& stack);

namespace internal {
inline constinit std::array<FunctionHandler, kFunctionTableSize> function_handlers{};
}  // namespace internal

// Null when none is installed, or when the index is beyond the table.
inline FunctionHandler GetFunctionHandler(FunctionIndex index) {
  return index.IsValid() ? internal::function_handlers[index.value()] : nullptr;
}
inline FunctionHandler GetFunctionHandler(int index) {
  return GetFunctionHandler(FunctionIndex(index));
}

}  // namespace qalt
