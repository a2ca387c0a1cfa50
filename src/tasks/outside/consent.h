// The question that stands between a task that came from elsewhere and the user's files, programs,
// clipboard, telephone and network.
#pragma once

#include <string>
#include <string_view>

namespace qalt {

// Puts the question before every command whose row in the function table reaches outside. A global
// task that the user started goes unasked, unless a task of the workbook called it on the way, and
// so does any task of a workbook that has no outside content. Otherwise the user is asked, once for
// each workbook, showing the command and the whole of what it is aimed at: a program with each of
// its arguments on a line of its own, long ones without their middle, and every character that
// would hide or turn text written as its code.
void InstallOutsideQuestion();

// The server or address as it may be shown: without a "login:password@" before the host's name.
std::u16string WithoutLogin(std::u16string_view address);

}  // namespace qalt
