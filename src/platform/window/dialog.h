// Modal dialogs and property sheets.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/window/dialog_template.h"
#include "platform/window/edit_control.h"

namespace qalt::platform {

inline constexpr int kNoSelection = -1;

enum class CheckState { Unchecked, Checked, Indeterminate };
enum class ItemIcon { None, File, Folder, Parent };

struct ListItem {
  std::u16string text;
  int data = 0;           // The caller's own.
  std::u16string detail;  // A second column, at the right edge of a list.
  ItemIcon icon = ItemIcon::None;
};

class Form;
class DialogScreen;

// Derive from it, move values in in OnInit and out in OnOk, and Run it. The layer does the layout,
// the focus and the keys. Handlers hear only of what the user does, never of the setters below.
// The controls exist from OnInit until Run returns; an id that the template lacks is ignored.
class Dialog {
 public:
  // The template must outlive the dialog.
  explicit Dialog(const DialogTemplate& layout);
  Dialog(const Dialog&) = delete;
  Dialog& operator=(const Dialog&) = delete;
  virtual ~Dialog();

  // Shows the dialog over whatever is on top, until End. Returns what End was given.
  Id Run();
  void End(Id result);

  void SetCaption(std::u16string_view caption);
  // The action key in an edit, a spinner or a list stands for the left soft key.
  void SetSoftKeys(SoftKeyBar bar);
  SoftKeyBar& soft_keys();
  // From now on Back deletes in the focused edit, instead of cancelling.
  void SendBackToFocus();
  // Where a floating dialog stands in the main window's client area.
  Rect Bounds() const;
  void MoveTo(Point top_left);

  // Any control. The text of a list or a spinner is that of its selected item.
  std::u16string Text(Id control) const;
  void SetText(Id control, std::u16string_view text);
  void Enable(Id control, bool enabled);
  void Show(Id control, bool visible);
  // The first control has the focus to begin with. One-line edits select their text on gaining it.
  void SetFocus(Id control);
  Id Focus() const;

  // Edits. Positions count as in Text. Other kinds of control ignore these.
  void SelectAll(Id edit);
  void SetTextSelection(Id edit, TextSelection selection);
  TextSelection GetTextSelection(Id edit) const;
  void ReplaceSelection(Id edit, std::u16string_view text);

  // Check boxes and radio buttons. Checking a radio button unchecks the others.
  bool IsChecked(Id box) const;
  void SetChecked(Id box, bool checked);
  CheckState GetCheckState(Id box) const;
  void SetCheckState(Id box, CheckState state);

  // Lists, spinners and combos. Adding selects nothing.
  int AddItem(Id list, std::u16string_view text, int data = 0);  // Returns the item's index.
  int AddItem(Id list, ListItem item);
  void SetItemText(Id list, int index, std::u16string_view text);
  void ClearItems(Id list);
  int ItemCount(Id list) const;
  // An index outside the list selects nothing.
  void Select(Id list, int index);
  int Selection(Id list) const;  // Or kNoSelection.
  std::optional<ListItem> SelectedItem(Id list) const;
  // Lets the user edit `text` in the place of a list's item. OnLabelEdited follows unless Escape
  // ends it.
  void EditItemLabel(Id list, int index, std::u16string_view text, int limit);

  // Has a picture drawn again.
  void Invalidate(Id picture);

 protected:
  virtual void OnInit() {}
  // The commands kOk and kCancel. Escape and Back send kCancel too.
  virtual void OnOk() { End(kOk); }
  virtual void OnCancel() { End(kCancel); }
  // Any other soft key or menu item, a button, or a check box or radio button that has changed.
  virtual void OnCommand(Id /*id*/) {}
  virtual void OnSelectionChange(Id /*list*/) {}
  // A double tap or the action key on a list. Unless overridden, acts as the left soft key.
  virtual void OnActivate(Id list);
  virtual void OnLabelEdited(Id /*list*/, int /*index*/, std::u16string_view /*text*/) {}
  // Draws on a blank picture whose bounds start at (0, 0). `tap` is where it was last pressed,
  // until it is invalidated or resized.
  virtual void OnDraw(DeviceContext& /*dc*/, const Rect& /*bounds*/, std::optional<Point> /*tap*/) {
  }
  // Unless overridden, sends the main window a HelpEvent.
  virtual void OnHelp();

  // Only of a property page: the user turns away from it, or accepts the sheet while it shows.
  virtual void OnLeave() {}
  // Only of a property page: the user accepts the sheet. False keeps the sheet open at this page.
  virtual bool OnApply() { return true; }

 private:
  friend class DialogScreen;
  const DialogTemplate& layout_;
  DialogScreen* screen_ = nullptr;
  Form* form_ = nullptr;
};

// Runs dialogs as the tabbed pages of one sheet, and returns whether it was accepted. A page gets
// OnInit when it is first shown, and only such pages get OnApply. A page that ends with kOk
// accepts the sheet, and any other result cancels it. The tabs are a stop of the focus; Ctrl+Tab,
// and Left and Right where the control has no use for them, turn the page too.
bool RunPropertySheet(std::u16string_view caption, std::span<Dialog* const> pages, int start_page);

}  // namespace qalt::platform
