// The controls of dialogs, and what each kind of them can do.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/window/dialog.h"

class QWidget;

namespace qalt::platform {

// Hears what the user does to controls.
class ControlListener {
 public:
  virtual void OnClick(Id button) = 0;
  virtual void OnSelectionChange(Id list) = 0;
  virtual void OnActivate(Id list) = 0;
  virtual void OnLabelEdited(Id list, int index, std::u16string_view text) = 0;
  virtual void OnDraw(DeviceContext& dc, const Rect& bounds, std::optional<Point> tap) = 0;

 protected:
  ~ControlListener() = default;
};

// What every control is made from.
struct ControlSite {
  const ControlTemplate& layout;
  QWidget& parent;
  ControlListener& listener;
};

class Control {
 public:
  explicit Control(const ControlSite& site) : layout_(site.layout), listener_(site.listener) {}
  virtual ~Control() = default;

  const ControlTemplate& layout() const { return layout_; }
  Id id() const { return layout_.id; }
  ControlKind kind() const { return layout_.kind; }
  virtual QWidget& Widget() = 0;

  virtual std::u16string Text() const = 0;
  virtual void SetText(std::u16string_view /*text*/) {}

  // The width that it needs to cut nothing off, and its least height at the width that it gets.
  virtual int NaturalWidth() const = 0;
  virtual int HeightFor(int width) const;

  bool focused() const { return focused_; }
  void SetFocused(bool focused);
  // The widget that is to have the host's focus.
  virtual QWidget& KeyWidget() { return Widget(); }
  // Returns whether it had a use for the key.
  virtual bool HandleKey(const KeyPress& /*press*/) { return false; }
  // Carries out deferred drawing. Returns whether there was any.
  virtual bool Settle() { return false; }

  bool visible = true;
  bool enabled = true;
  Rect place;  // In the form's whole, unscrolled content.

 protected:
  ControlListener& listener() const { return listener_; }
  virtual void OnFocusChange() {}

 private:
  const ControlTemplate& layout_;
  ControlListener& listener_;
  bool focused_ = false;
};

class Editable {
 public:
  virtual TextSelection Selection() const = 0;
  // Positions outside the text stand for its ends.
  virtual void SetSelection(TextSelection selection) = 0;
  virtual void ReplaceSelection(std::u16string_view text) = 0;
  void SelectWholeText();

 protected:
  ~Editable() = default;
};

class Clickable {
 public:
  virtual void Click() = 0;
  virtual CheckState State() const = 0;
  virtual void SetState(CheckState state) = 0;

 protected:
  ~Clickable() = default;
};

class Drawable {
 public:
  virtual void Invalidate() = 0;

 protected:
  ~Drawable() = default;
};

// The items of a list, a spinner or a combo.
class ItemList {
 public:
  const std::vector<ListItem>& items() const { return items_; }
  int count() const { return static_cast<int>(items_.size()); }
  int selection() const { return selection_; }
  const ListItem* selected() const { return Has(selection_) ? &items_[selection_] : nullptr; }
  bool Has(int index) const { return index >= 0 && index < count(); }

  void Add(ListItem item);
  void SetItemText(int index, std::u16string_view text);
  void Clear();
  void Select(int index);

 protected:
  ~ItemList() = default;
  virtual void OnItemsChanged() {}
  virtual void OnSelected() = 0;

 private:
  std::vector<ListItem> items_;
  int selection_ = kNoSelection;
};

// A control whose text is that of its selected item.
class Chooser : public Control, public ItemList {
 public:
  using Control::Control;

  std::u16string Text() const override { return selected() ? selected()->text : std::u16string(); }

 protected:
  // Selects on the user's behalf.
  void Choose(int index) {
    if (!Has(index) || index == selection()) return;
    Select(index);
    listener().OnSelectionChange(id());
  }
};

class LabelEditable {
 public:
  virtual void BeginLabelEdit(int index, std::u16string_view text, int limit) = 0;
  // Accepts the text being edited, if there is one.
  virtual void EndLabelEdit() = 0;

 protected:
  ~LabelEditable() = default;
};

std::unique_ptr<Control> MakeStaticText(const ControlSite& site);
std::unique_ptr<Control> MakeButton(const ControlSite& site);
std::unique_ptr<Control> MakePicture(const ControlSite& site);
std::unique_ptr<Control> MakeEdit(const ControlSite& site);
std::unique_ptr<Control> MakeSpinner(const ControlSite& site);
std::unique_ptr<Control> MakeList(const ControlSite& site);
std::unique_ptr<Control> MakeControl(const ControlSite& site);

constexpr bool IsStaticText(ControlKind kind) {
  return kind == ControlKind::Label || kind == ControlKind::Paragraph;
}

constexpr bool IsButton(ControlKind kind) {
  return kind == ControlKind::CheckBox || kind == ControlKind::Radio || kind == ControlKind::Button;
}

// Whether a label before it names it.
constexpr bool IsField(ControlKind kind) { return !IsStaticText(kind) && !IsButton(kind); }

// Whether it takes the height that is left.
constexpr bool Stretches(ControlKind kind) {
  return kind == ControlKind::MultiLineEdit || kind == ControlKind::List ||
         kind == ControlKind::Picture;
}

// The text without the "&" that marks a mnemonic. One before a blank is part of the text.
std::u16string WithoutMnemonic(std::u16string_view text);

}  // namespace qalt::platform
