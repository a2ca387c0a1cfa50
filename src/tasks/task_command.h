// The adaptor that makes a handler of the function table out of a plain function.
#pragma once

#include <string>
#include <tuple>
#include <type_traits>

#include "functions/numeric.h"

namespace qalt {

inline void PushResult(ValueStack& stack, const OwnedValue& result) { PushResult(stack, *result); }

// Pops the arguments as Numeric does and lets a pending error win. Otherwise it calls `kCommand`,
// and pushes an empty value for void, a logical for bool, a text for a string, and whatever else
// PushResult takes.
//
//   bool ExistFile(const std::u16string& path);
//   {Function::ExistFile, TaskCommand<ExistFile>},
template <auto kCommand>
void TaskCommand(ValueStack& stack) {
  auto arguments = internal::PopArguments(stack, kCommand);
  if (!stack.CheckPendingError()) return;

  const auto call = [&] { return std::apply(kCommand, std::move(arguments)); };
  using Result = decltype(call());
  if constexpr (std::is_void_v<Result>) {
    call();
    stack.PushEmpty();
  } else if constexpr (std::is_same_v<Result, bool>) {
    stack.PushLogical(call());
  } else if constexpr (std::is_same_v<Result, std::u16string>) {
    stack.PushText(call());
  } else {
    PushResult(stack, call());
  }
}

}  // namespace qalt
