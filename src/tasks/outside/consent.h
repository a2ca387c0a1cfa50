// The question that stands between a task that came from elsewhere and the user's files, programs,
// telephone and network.
#pragma once

#include <string>
#include <string_view>

#include "model/code/function_id.h"
#include "model/foundation/scoped_value.h"
#include "model/task_record.h"

namespace qalt {

// Lives as long as a task runs. Each task stands on its own record: not on its name, and not on the
// task that called it.
class TaskStanding {
 public:
  explicit TaskStanding(const TaskRecord& task);

 private:
  ScopedValue<bool> global_;
};

// Whether the running task may carry out the command. A global task may, and so may any task of a
// workbook that has no outside content. Otherwise the user is asked, once for each workbook.
bool MayReachOutside(Function command, std::u16string_view target);

// The server or address as it may be shown: without a "login:password@" before the host's name.
std::u16string WithoutLogin(std::u16string_view address);

}  // namespace qalt
