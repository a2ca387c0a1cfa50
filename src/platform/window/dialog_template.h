// What a dialog holds, as constant data. The layer lays it out for the screen.
//
// Controls stand one below the other, in the order in which the focus visits them.
#pragma once

#include <span>
#include <string_view>

#include "platform/window/id.h"

namespace qalt::platform {

enum class ControlKind {
  Label,
  Paragraph,
  Edit,
  NumberEdit,
  PasswordEdit,
  MultiLineEdit,
  Combo,
  Spinner,
  List,
  CheckBox,
  Radio,
  Button,
  Picture,
};

struct ControlTemplate {
  ControlKind kind = ControlKind::Label;
  Id id;
  std::u16string_view text;
  int limit = 0;  // Of an edit: the most characters that it holds. Of a paragraph: its least lines.
  bool beside = false;
};

enum class DialogStyle {
  FullScreen,
  Floating,  // A small box over the main window, which the user can drag aside.
};

struct DialogTemplate {
  Id id;
  std::u16string_view caption;
  std::span<const ControlTemplate> controls;
  DialogStyle style = DialogStyle::FullScreen;
};

// The vocabulary of templates. A limit of 0 is none.
namespace controls {

// Names the field that follows: to its left where there is room, else above it. A label without an
// id is hidden and grayed with its field. "&" marks a mnemonic and is not shown.
constexpr ControlTemplate Label(std::u16string_view text, Id id = kNoId) {
  return {ControlKind::Label, id, text};
}
// Wrapped text, shown exactly. Give `lines` to one that changes, so that the rest stays in place.
constexpr ControlTemplate Paragraph(std::u16string_view text, Id id = kNoId, int lines = 0) {
  return {ControlKind::Paragraph, id, text, lines};
}
constexpr ControlTemplate Edit(Id id, int limit = 0) { return {ControlKind::Edit, id, {}, limit}; }
// An edit in the numeric input mode. It still takes any text.
constexpr ControlTemplate NumberEdit(Id id, int limit = 0) {
  return {ControlKind::NumberEdit, id, {}, limit};
}
constexpr ControlTemplate PasswordEdit(Id id, int limit = 0) {
  return {ControlKind::PasswordEdit, id, {}, limit};
}
// Takes the height that is left. Its line breaks are CR LF.
constexpr ControlTemplate MultiLineEdit(Id id, int limit = 0) {
  return {ControlKind::MultiLineEdit, id, {}, limit};
}
// An edit whose items are choices for its text. The action key or its arrow offers them.
constexpr ControlTemplate Combo(Id id, int limit = 0) {
  return {ControlKind::Combo, id, {}, limit};
}
// A list shown as one line. Left and Right turn it; Space or a tap in its middle opens it.
constexpr ControlTemplate Spinner(Id id) { return {ControlKind::Spinner, id}; }
// A list box or list view, which takes the height that is left.
constexpr ControlTemplate List(Id id) { return {ControlKind::List, id}; }
// Two states for the user. The program may also set it to mixed.
constexpr ControlTemplate CheckBox(Id id, std::u16string_view text) {
  return {ControlKind::CheckBox, id, text};
}
// The radio buttons of a dialog are one group.
constexpr ControlTemplate Radio(Id id, std::u16string_view text) {
  return {ControlKind::Radio, id, text};
}
constexpr ControlTemplate Button(Id id, std::u16string_view text) {
  return {ControlKind::Button, id, text};
}
// Drawn by the dialog. Takes the height that is left.
constexpr ControlTemplate Picture(Id id) { return {ControlKind::Picture, id}; }

// Puts the control on the line of the one before it, where the screen is wide enough.
constexpr ControlTemplate Beside(ControlTemplate control) {
  control.beside = true;
  return control;
}

}  // namespace controls
}  // namespace qalt::platform
