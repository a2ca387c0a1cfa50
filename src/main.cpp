// qalt [FILE]
#include "app/application.h"
#include "platform/host_path.h"
#include "platform/window/single_instance.h"
#include "program.h"

int main(int argc, char** argv) {
  using namespace qalt;
  // An empty first argument counts as no file.
  const std::u16string path = argc > 1 && *argv[1] ? platform::PathFromHost(argv[1]) : u"";

  const platform::GuiApplication gui;
  platform::SingleInstance instance(kWindowClassName);
  // Once the path is handed over this process ends, before it installs the program or creates an
  // application.
  if (instance.HandOver(path)) return 0;

  InstallProgram();
  Application application;
  // Opens the path before events are handled.
  application.InitInstance(path);
  platform::RunEventLoop();
  return 0;
}
