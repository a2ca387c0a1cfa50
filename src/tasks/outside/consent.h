// The question that stands between a task that came from elsewhere and the user's files, programs,
// telephone and network.
#pragma once

#include <string>
#include <string_view>

#include "model/code/function_id.h"

namespace qalt {

// Whether the running task may carry out the command. A global task may, and so may any task of a
// workbook that has no outside content. Otherwise the user is asked, once for each workbook.
bool MayReachOutside(Function command, std::u16string_view target);

// The server or address as it may be shown: without a "login:password@" before the host's name.
std::u16string WithoutLogin(std::u16string_view address);

}  // namespace qalt
