// The lines of a test script, which work the running program and print what it shows.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "driver/json.h"
#include "platform/fake_outside_world.h"
#include "platform/message.h"

namespace qalt {

// While it lives, every message box prints itself as it opens.
class ScriptPlayer {
 public:
  // Takes one JSON object, without a line end.
  using Printer = std::function<void(const std::string&)>;
  using BoxObserver = std::function<void(const platform::Message&)>;

  explicit ScriptPlayer(Printer print, BoxObserver observe_box = {});
  ~ScriptPlayer();
  ScriptPlayer(const ScriptPlayer&) = delete;
  ScriptPlayer& operator=(const ScriptPlayer&) = delete;

  // Carries out one line, from the platform's input hook. False when it cannot. A line that opens a
  // dialog returns only after the lines that close it. Blank lines and "#" comments do nothing.
  bool PlayLine(std::string_view line);

  void Print(const Json& object) const { print_(object.text()); }
  // The milliseconds since the last call, or since the start.
  double Lap();
  // From now on no program starts, nothing is heard and no server is reached.
  void FakeOutside() { outside_.emplace(); }

 private:
  Printer print_;
  std::optional<platform::FakeOutsideWorld> outside_;
  std::chrono::steady_clock::time_point lap_start_ = std::chrono::steady_clock::now();
};

}  // namespace qalt
