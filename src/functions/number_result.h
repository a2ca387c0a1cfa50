// What a numeric worksheet function gives: a number, or an error value.
#pragma once

#include <optional>

#include "model/cell_value.h"

namespace qalt {

// Converts from either, so that a function can simply return what it has.
class NumberResult {
 public:
  NumberResult(double number) : number_(number) {}
  NumberResult(ErrorValue error) : error_(error) {}

  std::optional<ErrorValue> error() const { return error_; }
  // 0 for an error value.
  double number() const { return number_; }

 private:
  double number_ = 0;
  std::optional<ErrorValue> error_;
};

}  // namespace qalt
