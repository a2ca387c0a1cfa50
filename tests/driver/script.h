// The lines of a test script, which work the running program and print what it shows.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace qalt {

// Takes one JSON object, without a line end.
using ScriptPrinter = std::function<void(const std::string&)>;

// While it lives, every message box prints itself as it opens.
class ScriptPlayer {
 public:
  explicit ScriptPlayer(ScriptPrinter print);
  ~ScriptPlayer();
  ScriptPlayer(const ScriptPlayer&) = delete;
  ScriptPlayer& operator=(const ScriptPlayer&) = delete;

  // Carries out one line, from the platform's input hook. False when it cannot.
  bool PlayLine(std::string_view line);

 private:
  ScriptPrinter print_;
};

}  // namespace qalt
