// A main window on the offscreen display, and a way to play steps against it.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/window/automation.h"
#include "platform/window/event_loop.h"
#include "platform/window/main_window.h"

namespace qalt::platform {

// Events arrive through Record, which hands paints to `paint` and keeps the rest in the
// public-to-tests fields below. Tests change `paint` at will; while it is empty, paints are
// ignored.
class WindowTest : public testing::Test {
 protected:
  using Step = std::function<void()>;

  // Takes the next step whenever the program waits for input, and then quits.
  static void Play(std::deque<Step> steps) {
    automation::SetInputHook([&steps] {
      if (steps.empty()) return Quit();
      // The step leaves the queue before it runs, because it may open a modal loop that calls this
      // hook again and must get the next step.
      const Step step = std::move(steps.front());
      steps.pop_front();
      step();
    });
    RunEventLoop();
    // The hook refers to the local `steps`, so it must be gone before Play returns.
    automation::SetInputHook({});
    EXPECT_TRUE(steps.empty());
  }

  // The names are views and are read only when the step runs, so their text must live until then;
  // literals do.
  static Step Keys(std::vector<std::u16string_view> names) {
    return [names = std::move(names)] {
      for (const std::u16string_view name : names) {
        automation::PressKey(automation::ParseKey(name).value());
      }
    };
  }
  static Step Type(std::u16string_view text) {
    return [text] { automation::TypeText(text); };
  }
  static Step Tap(Point point) {
    return [point] { automation::Tap(point); };
  }
  static automation::WindowDescription Top() { return automation::DescribeTopWindow(); }

  std::function<void(const PaintEvent&)> paint;
  std::vector<int> commands;
  std::vector<Key> keys;
  std::vector<std::u16string> opened;
  int close_requests = 0;

  // Members are built in this order and destroyed in reverse: the application outlives the window,
  // and the fields that Record writes exist as long as the window can send events.
  GuiApplication gui{Display::Offscreen};
  MainWindow window{u"Test", [this](const WindowEvent& event) { Record(event); }};

 private:
  void Record(const WindowEvent& event) {
    if (const auto* e = std::get_if<PaintEvent>(&event); e && paint) paint(*e);
    if (const auto* e = std::get_if<CommandEvent>(&event)) commands.push_back(e->id.value());
    if (const auto* e = std::get_if<KeyEvent>(&event)) keys.push_back(e->press.key);
    if (const auto* e = std::get_if<OpenFileEvent>(&event)) opened.push_back(e->path);
    if (std::holds_alternative<CloseEvent>(event)) ++close_requests;
  }
};

}  // namespace qalt::platform
