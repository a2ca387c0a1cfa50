// The variables of a running task, which are found without regard to case.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/cell_value.h"
#include "model/foundation/grow_array.h"

namespace qalt {

struct TaskVariable {
  std::u16string name;
  OwnedValue value;
};

class TaskVariableArray : public GrowArray<TaskVariable> {
 public:
  std::optional<int> Find(std::u16string_view name) const;
  // Adds an empty variable, or empties the one of that name.
  std::optional<int> Declare(std::u16string_view name);
  void Clear() { Free(); }
};

}  // namespace qalt
