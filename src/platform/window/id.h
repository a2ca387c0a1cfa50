// The number of a command, a control, a dialog or a timer.
#pragma once

#include <type_traits>

namespace qalt::platform {

// Made from any enumerator without a cast, so that every dialog can name its own controls.
class Id {
 public:
  constexpr Id() = default;
  constexpr Id(int value) : value_(value) {}
  template <typename Enum>
  requires std::is_enum_v<Enum>
  constexpr Id(Enum value) : value_(static_cast<int>(value)) {}

  constexpr int value() const { return value_; }
  template <typename Enum>
  constexpr Enum As() const {
    return static_cast<Enum>(value_);
  }

  bool operator==(const Id&) const = default;

 private:
  int value_ = 0;
};

inline constexpr Id kNoId;
inline constexpr Id kOk = 1;
inline constexpr Id kCancel = 2;

}  // namespace qalt::platform
