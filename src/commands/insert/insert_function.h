// Choosing a function from the function table, and AutoSum.
#pragma once

#include <optional>

#include "model/code/function_id.h"

namespace qalt {

void AutoSumCommand();
void InsertFunctionCommand();
// The same dialog for a task's source: it offers the task commands too, and inserts nothing.
std::optional<FunctionIndex> ChooseFunctionForTask();

}  // namespace qalt
