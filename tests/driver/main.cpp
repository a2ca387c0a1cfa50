// qalt_driver [WORKBOOK] < script
//
// Runs the program on the offscreen display, and takes the next line of the script whenever it
// waits for input. The lines are in script.cpp.
#include <cstdlib>
#include <iostream>

#include "app/application.h"
#include "driver/script.h"
#include "platform/window/automation.h"
#include "program.h"

namespace {

constexpr int kBadLineStatus = 2;

// Leaves from any depth of dialogs, without answering them.
[[noreturn]] void Exit(int status) {
  std::cout.flush();
  std::_Exit(status);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace qalt;
  std::ios::sync_with_stdio(false);
  ScriptPlayer player([](const std::string& object) { std::cout << object << '\n'; });

  const platform::GuiApplication gui(platform::Display::Offscreen);
  InstallProgram();
  Application application;
  application.InitInstance(argc > 1 ? platform::PathFromHost(argv[1]) : u"");

  platform::automation::SetInputHook([&player] {
    std::string line;
    if (!std::getline(std::cin, line)) Exit(EXIT_SUCCESS);
    if (line.ends_with('\r')) line.pop_back();
    if (player.PlayLine(line)) return;
    std::cerr << "qalt_driver: cannot carry out: " << line << '\n';
    Exit(kBadLineStatus);
  });
  platform::RunEventLoop();
  Exit(EXIT_SUCCESS);
}
