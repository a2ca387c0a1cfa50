/*
 * Runs the edit field in which a cell's content is typed, either as the lasting formula bar or as
 * a field that exists only during an entry. Events come through WindowProc: a tap can start an
 * entry, and a key either reaches the field or steers the entry, ending it or turning to pointing
 * at a reference. Commit stores the text through the application and keeps the entry open when
 * that fails, whereas Cancel drops it.
 */
#include "app/entry/formula_bar.h"

#include <algorithm>

#include "app/active_cell.h"
#include "app/application.h"
#include "app/command_table.h"
#include "model/foundation/locale_settings.h"
#include "platform/window/clipboard.h"

namespace qalt {

using platform::Key;

void FormulaBar::CreateIfShown() {
  if (App().settings.show_formula_bar) {
    Create(App().layout().formula_bar);
  } else {
    Destroy();
  }
}

bool FormulaBar::FormulaBarSubclassProc(const platform::EditEvent& event) {
  return App().editor.WindowProc(event);
}

void FormulaBar::Create(const platform::Rect& rect) {
  if (field_) return;
  rect_ = rect;
  field_ = std::make_unique<platform::EditControl>(App().window(), rect, FormulaBarSubclassProc);
  field_->SetFont(FontRecord{.face = u"Arial"}.ToLogFont());
}

void FormulaBar::Move(const platform::Rect& rect) {
  // The exchange stores the new place and yields the old, so the control is moved only when they
  // differ.
  if (field_ && std::exchange(rect_, rect) != rect) field_->Move(rect);
}

// Needs an existing field, so with the bar hidden the caller must call Create first.
void FormulaBar::BeginEdit() {
  editing_ = true;
  mode_ = Mode::Edit;
  App().CreateMenuBar(MenuBarId::CellEditor);
  field_->SetInputMode(App().has_keyboard() ? platform::InputMode::Text : saved_input_mode_);
}

void FormulaBar::EndEdit() {
  if (!std::exchange(editing_, false)) return;
  // Read before Destroy can take the field away; the next BeginEdit without a keyboard restores
  // it.
  saved_input_mode_ = field_->input_mode();
  if (!App().settings.show_formula_bar) Destroy();
  App().window().SetFocus();
  App().CreateMenuBar(MenuBarId::SheetView);
}

void FormulaBar::Cancel() {
  const UpdateLock lock;
  // Goes first because leaving pointing puts the focus in the field, and EndEdit then hands it to
  // the window.
  App().LeavePointingMode();
  EndEdit();
}

bool FormulaBar::Commit(AfterCommit after) {
  Application& app = App();
  // A rule's alert, or an error, shows over the sheet as it was before pointing.
  app.LeavePointingMode();
  const UpdateLock lock;
  // Another program's text can carry a cell task into the workbook by way of the editor too.
  if (TextHasTaskMarker(Text()) && TextHasTaskMarker(platform::ClipboardText().value_or(u""))) {
    CurrentWorkbook().has_outside_content = true;
  }
  if (!app.CommitChangedText(Text())) {
    ErrorStatus::Report();
    SetFocus();
    return false;
  }
  EndEdit();
  app.InvalidateView(Repaint::Full);
  // Reset before the task runs, so that a move it records suppresses the usual step after an
  // entry.
  app.selection_moved_by_task = false;
  RunCommand(Command::RunNewValueTask);
  if (after == AfterCommit::Move && !app.selection_moved_by_task) app.MoveAfterEntry();
  return true;
}

// Also records the selection that ReplaceRememberedSelection later overwrites. In "=A1+" with the
// caret at 4 the character before it is "+", so a reference fits; in "=A1" at 3 it is "1", so none
// does.
bool FormulaBar::CanInsertReference() {
  constexpr std::u16string_view kOperators = u"&(*+-/<=>:";
  remembered_ = GetSelection();
  const std::u16string text = Text();
  if (remembered_.start == 0 || !text.starts_with(u'=')) return false;
  const char16_t before = text[remembered_.start - 1];
  return kOperators.find(before) != kOperators.npos || before == CurrentLocale().list_separator;
}

void FormulaBar::ReplaceRememberedSelection(std::u16string_view text) {
  SetSelection(remembered_);
  ReplaceSelection(text);
  // The range now covers the inserted reference, so the next one replaces it: B2 put at 4 to 4
  // leaves 4 to 6, which B3 then overwrites.
  remembered_.end = GetSelection().end;
}

void FormulaBar::SetText(std::u16string_view text) {
  if (!field_) return;
  // A longer text, which a file may hold, would be damaged by being cut.
  field_->SetLimit(std::max(kMaxTextLength, static_cast<int>(text.size())));
  field_->SetText(text);
}

platform::TextSelection FormulaBar::GetSelection() const {
  return field_ ? field_->Selection() : platform::TextSelection{};
}

void FormulaBar::SetSelection(platform::TextSelection selection) {
  if (field_) field_->SetSelection(selection);
}

void FormulaBar::SelectAll() {
  if (field_) field_->SelectAll();
}

void FormulaBar::ReplaceSelection(std::u16string_view text) {
  if (field_) field_->ReplaceSelection(text);
}

void FormulaBar::SetFont(const platform::LogFont& font) {
  if (field_) field_->SetFont(font);
}

void FormulaBar::SetFocus() {
  if (field_) field_->SetFocus();
}

void FormulaBar::Cut() {
  if (field_) field_->Cut();
}

void FormulaBar::Copy() {
  if (field_) field_->Copy();
}

void FormulaBar::Paste() {
  if (field_) field_->Paste();
}

void FormulaBar::Undo() {
  if (field_) field_->Undo();
}

void FormulaBar::PostKey(const platform::KeyPress& press) {
  // OnKey acts first; only a key that it does not swallow is sent on.
  if (field_ && !OnKey(press)) field_->SendKey(press);
}

bool FormulaBar::WindowProc(const platform::EditEvent& event) {
  const auto* key = std::get_if<platform::KeyEvent>(&event);
  const bool swallowed = key ? OnKey(key->press) : OnTap();
  App().FinishEvent();
  return swallowed;
}

bool FormulaBar::OnKey(const platform::KeyPress& press) {
  if (!editing_) return true;
  if (press.key == Key::Escape) {
    Cancel();
    return true;
  }
  App().LeavePointingMode();
  if (WarnIfActiveCellLocked()) return true;

  switch (press.key) {
    case Key::Enter: Commit(AfterCommit::Move); return true;
    case Key::F2: mode_ = mode_ == Mode::Edit ? Mode::Enter : Mode::Edit; return true;
    case Key::Left:
    case Key::Right:
      // In Edit mode Left and Right stay with the field's text; in Enter mode they leave the cell.
      if (mode_ == Mode::Edit) return false;
      [[fallthrough]];
    case Key::Up:
    case Key::Down:
    case Key::Tab: LeaveCell(press); return true;
    default: return false;
  }
}

// An arrow points where it can. Otherwise the key ends the entry, and then acts on the sheet.
void FormulaBar::LeaveCell(const platform::KeyPress& press) {
  if (press.key != Key::Tab && App().EnterPointingMode()) {
    App().window().SetFocus();
  } else if (!Commit(AfterCommit::Stay)) {
    // A refused entry stays open, so the key must not reach the sheet.
    return;
  }
  App().OnKeyDown(press);
}

bool FormulaBar::OnTap() {
  if (!App().pointing() && WarnIfActiveCellLocked()) return true;
  if (!editing_ && ActiveCellHasTask()) {
    RunCommand(Command::CellTask);
    return true;
  }
  App().LeavePointingMode();
  App().selection_mode = false;
  BeginEdit();
  // Not swallowed, so the field still handles the tap itself.
  return false;
}

}  // namespace qalt
