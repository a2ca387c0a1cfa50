// Starting other programs: any by name, the web browser and the telephone. No shell takes part.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qalt::platform {

// Starts the program and does not wait for it. A name without a folder is looked for on the search
// path. The program inherits no open file but the output, and leaves no zombie behind.
// False when it could not be started.
bool StartProgram(std::u16string_view program, const std::vector<std::string>& arguments);

// Splits at blanks outside double quotes. A word that begins with a backslash and names something
// that exists becomes the host's name for it, and so does the whole line.
std::vector<std::string> SplitCommandLine(std::u16string_view line);

// The program that opens web pages, which it takes as its one argument. Empty when there is none.
std::u16string FindWebBrowserPath();
// Shows an http or https address, with or without its scheme, or a local .htm or .html page. An
// empty text shows a blank page. False for anything else, and when no browser started or the
// desktop's opener reported within a second that it has nothing to show the page with; waits that
// second at most.
bool OpenInBrowser(std::u16string_view page);

// Hands the number to whatever places the desktop's calls.
void RequestVoiceCall(std::u16string_view number);

}  // namespace qalt::platform
