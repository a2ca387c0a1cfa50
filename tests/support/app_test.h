// The fixture of end-to-end tests: the whole program on the offscreen display, in the English
// locale, with settings and documents of its own.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "app/application.h"
#include "driver/script.h"
#include "platform/fake_outside_world.h"
#include "platform/window/automation.h"
#include "support/sandbox.h"
#include "support/workbook_test.h"

namespace qalt {

inline constexpr platform::Size kKeypadScreen{240, 320};

// One step of a test: a line of the driver's script, a command of the top window, or any code.
struct Step {
  Step(const char* line) : action(std::string(line)) {}
  Step(std::string line) : action(std::move(line)) {}
  Step(platform::Id command) : Step("command " + std::to_string(command.value())) {}
  template <typename Enum>
  requires std::is_enum_v<Enum> Step(Enum command) : Step(platform::Id(command)) {}
  template <std::invocable Code>
  Step(Code code) : action(std::function<void()>(std::move(code))) {}

  std::variant<std::string, std::function<void()>> action;
};

class TestProgram {
 public:
  TestProgram();
  ~TestProgram();

  // Ends the program as if it were killed, and starts it again with the same settings.
  void Restart(platform::Size screen = platform::kKeyboardScreen, std::u16string_view path = {});

  // Takes a step whenever the program waits for input, also inside dialogs and boxes:
  //
  //   Play({Command::GoTo, "type B5", [&] { EXPECT_EQ(Text(1019), "B5"); }, "key SoftLeft"});
  //
  // Fails the test when a line cannot be carried out, when the program exits before the last step,
  // or when a dialog or a box is still up after it. Boxes close at once with Yes or OK until a line
  // "answer no" or "answer manual".
  void Play(const std::vector<Step>& steps);

  // The texts of the message boxes, and the lines printed, since the last call.
  std::vector<std::string> TakeBoxes() { return std::exchange(boxes_, {}); }
  std::vector<std::string> TakeOutput() { return std::exchange(output_, {}); }
  // Whether the program has ended itself.
  bool exited() const { return exited_; }

  // The top window, one of its controls, and an item of its soft keys' menus.
  static platform::automation::WindowDescription Top();
  static platform::automation::ControlDescription Control(platform::Id control);
  static std::string Text(platform::Id control) { return Narrow(Control(control).text); }
  static std::optional<platform::MenuItem> Item(platform::Id command);

  // A step that moves the focus to a dialog's control with the Tab key. A field selects its text on
  // gaining the focus, so that typing replaces it.
  Step Focus(platform::Id control);

  static std::string Active() { return Narrow(CellToText(ActiveSheet().selection.active_cell)); }
  static std::string Selected() { return Narrow(ActiveSheet().selection.range.ToText()); }
  static std::string Shown(std::string_view cell) { return TestDocument::Shown(cell); }
  static std::string Source(std::string_view cell) { return TestDocument::Source(cell); }

  Sandbox sandbox;
  // Nothing is started, played or sent, unless a test resets this.
  std::optional<platform::FakeOutsideWorld> outside{std::in_place};

 private:
  void TakeStep();

  platform::GuiApplication gui_{platform::Display::Offscreen};
  std::optional<Application> application_;
  std::optional<ScriptPlayer> player_;
  std::vector<std::string> boxes_;
  std::vector<std::string> output_;
  std::optional<platform::Id> wanted_focus_;
  const std::vector<Step>* steps_ = nullptr;
  size_t next_step_ = 0;
  int tabs_pressed_ = 0;
  bool exited_ = false;
};

class AppTest : public testing::Test, public TestProgram {};

}  // namespace qalt
