// A one-line text field in the main window's client area.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "platform/window/main_window.h"

namespace qalt::platform {

// The characters [start, end). The caret is at the end.
struct TextSelection {
  int start = 0;
  int end = 0;
  bool operator==(const TextSelection&) const = default;
};

struct TapEvent {};
// What an input method commits comes as a KeyEvent too.
using EditEvent = std::variant<KeyEvent, TapEvent>;

class CellField;

// Only a tap that the procedure lets pass, or SetFocus, gives it the focus. When it goes, the
// focus returns to the client area. The window must outlive it.
class EditControl {
 public:
  // Sees each event first, and returns true to swallow it. It may destroy the control.
  using Procedure = std::function<bool(const EditEvent&)>;

  EditControl(MainWindow& window, const Rect& rect, Procedure procedure);
  EditControl(const EditControl&) = delete;
  EditControl& operator=(const EditControl&) = delete;
  ~EditControl();

  // An empty rectangle puts it out of sight. It keeps the focus.
  void Move(const Rect& rect);
  void SetFont(const LogFont& font);
  void SetFocus();
  void SetInputMode(InputMode mode);
  InputMode input_mode() const;
  // The most characters that it will hold.
  void SetLimit(int length);

  // The text is kept exactly, line breaks included.
  std::u16string Text() const;
  void SetText(std::u16string_view text);
  TextSelection Selection() const;
  // Also scrolls the caret into view.
  void SetSelection(TextSelection selection);
  void SelectAll();
  // Leaves the caret after the new text. It and a paste end at a line break or a tab, which would
  // end an entry that was typed.
  void ReplaceSelection(std::u16string_view text);
  // Acts on the key as if it were pressed in the control, without asking the procedure.
  void SendKey(const KeyPress& press);

  void Cut();
  void Copy();
  void Paste();
  void Undo();

 private:
  std::unique_ptr<CellField> field_;
};

}  // namespace qalt::platform
