// The editor of cells: a field that is either always there, as the formula bar, or made over the
// active cell for the length of an edit.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/window/edit_control.h"

namespace qalt {

// In pixels.
constexpr int FormulaBarHeight() { return 17; }

// What acts on the field does nothing while there is none.
class FormulaBar {
 public:
  static constexpr int kMaxTextLength = 2048;

  // In Enter mode Left and Right leave the cell; in Edit mode they move the caret.
  enum class Mode { Enter = 0, Edit = 1 };
  enum class AfterCommit { Stay, Move };

  bool editing() const { return editing_; }
  // Where the field was last put, in the main window's client area.
  const platform::Rect& rect() const { return rect_; }
  void set_mode(Mode mode) { mode_ = mode; }

  // Makes the field when the settings show the formula bar, and else takes it away.
  void CreateIfShown();
  // Makes the field unless there is one.
  void Create(const platform::Rect& rect);
  void Destroy() { field_.reset(); }
  void Move(const platform::Rect& rect);

  // These switch the soft keys between the editor's and the sheet's. EndEdit stores nothing.
  void BeginEdit();
  void EndEdit();
  // Ends pointing and the edit, without storing.
  void Cancel();
  // Stores the text and ends the edit. False, with the edit going on, when the text is refused.
  bool Commit(AfterCommit after);

  // Whether a reference may follow the text before the selection, which is then remembered.
  bool CanInsertReference();
  void ReplaceRememberedSelection(std::u16string_view text);

  std::u16string Text() const { return field_ ? field_->Text() : u""; }
  void SetText(std::u16string_view text);
  platform::TextSelection GetSelection() const;
  void SetSelection(platform::TextSelection selection);
  void SelectAll();
  // Leaves the caret after the new text.
  void ReplaceSelection(std::u16string_view text);
  void SetFont(const platform::LogFont& font);
  void SetFocus();
  void Cut();
  void Copy();
  void Paste();
  void Clear() { ReplaceSelection({}); }
  void Undo();
  // Acts as if the key had been pressed in the field.
  void PostKey(const platform::KeyPress& press);

 private:
  // Each returns true to keep the event from the field.
  static bool FormulaBarSubclassProc(const platform::EditEvent& event);
  bool WindowProc(const platform::EditEvent& event);
  bool OnKey(const platform::KeyPress& press);
  bool OnTap();
  void LeaveCell(const platform::KeyPress& press);

  std::unique_ptr<platform::EditControl> field_;
  platform::Rect rect_;
  Mode mode_ = Mode::Edit;
  bool editing_ = false;
  platform::TextSelection remembered_;  // The part of the text that pointing replaces.
  platform::InputMode saved_input_mode_ = platform::InputMode::Numbers;
};

}  // namespace qalt
