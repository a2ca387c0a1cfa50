// One layer of what fills the window between its bars.
#pragma once

#include <optional>
#include <string>

#include "platform/window/automation.h"
#include "platform/window/internal/canvas.h"

namespace qalt::platform {

// Screens are stacked in the frame: the client area lowest, then dialogs, boxes and menus in the
// order in which they opened. Each covers the whole space, and the top one gets all input.
class Screen : public Canvas {
 public:
  Screen();

  // Nothing leaves the bar to the screen below.
  virtual std::optional<std::u16string> Title() const { return std::nullopt; }
  virtual SoftKeyBar* SoftKeys() { return nullptr; }
  // Its soft keys' menus are about to be read.
  virtual void PrepareMenus() {}
  // Whether it hides the screens below.
  virtual bool IsOpaque() const { return false; }

  // Soft keys and Help go on to the frame unless this returns true.
  virtual bool HandleKey(const KeyPress& press) = 0;
  virtual void HandleCommand(Id id) = 0;
  // The user tries to close the window.
  virtual void HandleClose() { HandleKey({.key = Key::Escape}); }
  // It has become the top screen, for the first time or again.
  virtual void TakeFocus();
  // Carries out deferred layout or painting. Returns whether there was any.
  virtual bool Settle() { return false; }
  // Amends the description that the screens below have given.
  virtual void Describe(automation::WindowDescription& description) = 0;

  // Puts it on top until Close, or until the program quits.
  void RunModal();
  void Close() { closed_ = true; }
  bool closed() const { return closed_; }
  bool IsOnTop() const;

 private:
  bool closed_ = false;
};

constexpr bool IsCancelKey(Key key) { return key == Key::Escape || key == Key::Back; }

}  // namespace qalt::platform
