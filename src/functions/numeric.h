// The adaptor that makes a handler of the function table out of a plain function of numbers.
#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/value_stack.h"
#include "functions/number_result.h"

namespace qalt {

// Pushes the pending error if there is one, and `result` otherwise.
inline void PushResult(ValueStack& stack, const CellValue& result) {
  if (stack.CheckPendingError()) stack.Push(result);
}

inline void PushResult(ValueStack& stack, NumberResult result, bool is_date = false) {
  if (!stack.CheckPendingError()) return;
  if (result.error()) {
    stack.PushError(*result.error());
  } else if (is_date) {
    stack.PushDateNumber(result.number());
  } else {
    stack.PushNumber(result.number() + 0.0);  // a sheet has no use for -0
  }
}

// How a parameter of type T is taken from the stack. A family may add types of its own.
template <typename T>
struct Argument;

template <>
struct Argument<double> {
  static double Pop(ValueStack& stack) { return stack.PopNumber(); }
};

template <>
struct Argument<int> {
  static int Pop(ValueStack& stack) { return stack.PopInt(); }
};

// A switch among numbers: on unless it converts to 0.
template <>
struct Argument<bool> {
  static bool Pop(ValueStack& stack) { return stack.PopNumber() != 0; }
};

// A true logical argument, which may also be a text that reads as one.
enum class Logical : bool { False, True };

template <>
struct Argument<Logical> {
  static Logical Pop(ValueStack& stack) { return static_cast<Logical>(stack.PopLogical()); }
};

template <>
struct Argument<std::u16string> {
  static std::u16string Pop(ValueStack& stack) { return stack.PopStringCopy(); }
};

namespace internal {

template <typename T>
void PopArgument(ValueStack& stack, bool /*given*/, T& argument) {
  argument = Argument<T>::Pop(stack);
}

template <typename T>
void PopArgument(ValueStack& stack, bool given, std::optional<T>& argument) {
  if (given) argument = Argument<T>::Pop(stack);
}

template <typename Result, typename... Parameters>
auto PopArguments(ValueStack& stack, Result (* /*function*/)(Parameters...)) {
  constexpr int kLast = static_cast<int>(sizeof...(Parameters)) - 1;
  std::tuple<std::remove_cvref_t<Parameters>...> arguments;
  [&]<int... kFromLast>(std::integer_sequence<int, kFromLast...>) {
    (PopArgument(stack, kLast - kFromLast < stack.argument_count(),
                 std::get<kLast - kFromLast>(arguments)),
     ...);
  }
  (std::make_integer_sequence<int, kLast + 1>());
  return arguments;
}

}  // namespace internal

// Pops an argument for each parameter of `kFunction`, lets a pending error win, and otherwise
// pushes what the function returns: anything that PushResult takes. A parameter that the call may
// leave out is a std::optional.
//
//   NumberResult Logarithm(double x, std::optional<double> base);
//   {Function::Log, Numeric<Logarithm>},
template <auto kFunction>
void Numeric(ValueStack& stack) {
  auto arguments = internal::PopArguments(stack, kFunction);
  if (stack.CheckPendingError()) PushResult(stack, std::apply(kFunction, std::move(arguments)));
}

}  // namespace qalt
