/*
 * Handlers for the task commands that start programs, open pages, place calls, make sounds and
 * show pictures. TaskCommand pops the arguments that each signature asks for, calls the function
 * and pushes its result; an optional parameter stands for an argument that may be missing. The
 * installer enters them in the function table.
 */
#include <algorithm>
#include <climits>

#include "engine/function_table.h"
#include "platform/programs.h"
#include "platform/sound.h"
#include "tasks/outside/outside_commands.h"
#include "tasks/outside/picture_window.h"
#include "tasks/task_command.h"

namespace qalt {
namespace {

using OptionalText = std::optional<std::u16string>;

bool RunApp(const std::u16string& application, const OptionalText& parameters) {
  return platform::StartProgram(application, platform::SplitCommandLine(parameters.value_or(u"")));
}

bool IBrowser(const std::u16string& page, const OptionalText& /*unused*/) {
  return platform::OpenInBrowser(page);
}

void MakeCall(const std::u16string& number) { platform::RequestVoiceCall(number); }

void Beep(std::optional<int> type) {
  platform::Beep(type ? static_cast<platform::BeepType>(*type) : platform::BeepType::Simple);
}

// Without a path the command stops the sound instead of starting one.
void PlaySound(const OptionalText& path) {
  if (path) {
    platform::PlaySoundFile(*path);
  } else {
    platform::StopSoundFile();
  }
}

void ShowPicture(const std::u16string& path, std::optional<double> seconds) {
  constexpr double kMillisecondsPerSecond = 1000;
  std::optional<std::chrono::milliseconds> period;
  // A missing or negative time sets no period, so the picture stays until the user closes it.
  if (seconds && *seconds >= 0) {
    // The limit keeps the conversion to int defined: 2.5 seconds become 2500 ms, while 3,000,000
    // seconds would be 3,000,000,000 ms and are held at INT_MAX.
    period.emplace(static_cast<int>(std::min<double>(*seconds * kMillisecondsPerSecond, INT_MAX)));
  }
  PictureWindow window;
  window.Show(path, period);
  window.RunModal();
}

}  // namespace

void InstallDeviceTaskCommands() {
  static constexpr HandlerRow kRows[] = {
      {Function::RunApp, TaskCommand<RunApp>},
      {Function::IBrowser, TaskCommand<IBrowser>},
      {Function::MakeCall, TaskCommand<MakeCall>},
      {Function::Beep, TaskCommand<Beep>},
      {Function::PlaySound, TaskCommand<PlaySound>},
      {Function::ShowPicture, TaskCommand<ShowPicture>},
  };
  InstallHandlers(kRows);
}

}  // namespace qalt
