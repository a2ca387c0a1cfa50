// The question that stands between a task that came from elsewhere and the user's files, programs,
// telephone and network.
#pragma once

#include <string>
#include <string_view>

namespace qalt {

// Puts the question before every command whose row in the function table reaches outside. A global
// task goes unasked, and so does any task of a workbook that has no outside content. Otherwise the
// user is asked, once for each workbook, showing the command and what it is aimed at.
void InstallOutsideQuestion();

// The server or address as it may be shown: without a "login:password@" before the host's name.
std::u16string WithoutLogin(std::u16string_view address);

}  // namespace qalt
