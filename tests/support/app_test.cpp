/*
 * Runs the whole application inside a test and feeds it scripted input. Play installs a hook
 * through which the event loop calls TakeStep whenever it wants input; each call presses Tab for a
 * pending focus request, carries out one step, or quits when none is left. Printed lines and the
 * texts of boxes gather in lists until the test takes them.
 */
#include "support/app_test.h"

#include <algorithm>

#include "model/foundation/leak_count.h"
#include "platform/locale.h"
#include "program.h"

namespace qalt {
namespace {

namespace automation = platform::automation;

}  // namespace

TestProgram::TestProgram() {
  leaked_block_count = 0;
  platform::SetLocale("en_US");
  InstallProgram();
  player_.emplace([this](const std::string& line) { output_.push_back(line); },
                  [this](const platform::Message& box) { boxes_.push_back(Narrow(box.text)); });
  Restart();
}

TestProgram::~TestProgram() {
  // The workbook has to be gone before the count is read, or its live blocks would pass for leaks.
  application_.reset();
  EXPECT_EQ(leaked_block_count, 0) << "A closed workbook has left texts or code behind.";
  automation::SetScreenSize(std::nullopt);
}

void TestProgram::Restart(platform::Size screen, std::u16string_view path) {
  application_.reset();
  automation::SetScreenSize(screen);
  automation::SetBoxAnswers(automation::BoxAnswers::Yes);
  exited_ = false;
  application_.emplace();
  application_->InitInstance(path);
}

void TestProgram::Play(const std::vector<Step>& steps) {
  ASSERT_FALSE(exited_) << "The program has exited.";
  steps_ = &steps;
  next_step_ = 0;
  automation::SetInputHook([this] { TakeStep(); });
  platform::RunEventLoop();
  // The hook must not outlast this call, because steps_ points at the caller's list, which may be
  // a temporary.
  automation::SetInputHook({});
  exited_ = !application_->workbook_shown();
  EXPECT_EQ(next_step_, steps.size()) << "The program exited before the last step.";
}

void TestProgram::TakeStep() {
  constexpr int kMostTabs = 50;
  // While the focus is elsewhere, the next step waits. After 50 presses the request is dropped and
  // the check below reports the failure, so an unreachable control cannot hang the test.
  if (wanted_focus_ && Top().focus != *wanted_focus_ && tabs_pressed_++ < kMostTabs) {
    return automation::PressKey({platform::Key::Tab});
  }
  if (const std::optional<platform::Id> wanted = std::exchange(wanted_focus_, std::nullopt)) {
    EXPECT_EQ(Top().focus.value(), wanted->value()) << "Tab does not reach the control.";
  }

  if (next_step_ == steps_->size()) {
    const automation::WindowDescription top = Top();
    EXPECT_EQ(top.kind, automation::WindowKind::Main) << "Still up: " << Narrow(top.caption);
    return platform::Quit();
  }
  // Counted before it runs: a step that opens a dialog can lead to further calls of TakeStep
  // before it returns, and these must find the following step.
  const Step& step = (*steps_)[next_step_++];
  if (const auto* line = std::get_if<std::string>(&step.action)) {
    EXPECT_TRUE(player_->PlayLine(*line)) << *line;
  } else {
    std::get<std::function<void()>>(step.action)();
  }
}

automation::WindowDescription TestProgram::Top() { return automation::DescribeTopWindow(); }

automation::ControlDescription TestProgram::Control(platform::Id control) {
  const automation::WindowDescription top = Top();
  const auto found = std::ranges::find(top.controls, control, &automation::ControlDescription::id);
  if (found != top.controls.end()) return *found;
  ADD_FAILURE() << "No control " << control.value() << " in " << Narrow(top.caption);
  return {};
}

std::optional<platform::MenuItem> TestProgram::Item(platform::Id command) {
  platform::SoftKeyBar bar = Top().soft_keys;
  const platform::MenuItem* item = bar.Find(command);
  return item ? std::optional(*item) : std::nullopt;
}

Step TestProgram::Focus(platform::Id control) {
  // Only records the wish; the next calls of TakeStep press the keys.
  return [this, control] {
    wanted_focus_ = control;
    tabs_pressed_ = 0;
  };
}

}  // namespace qalt
