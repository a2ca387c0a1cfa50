/*
 * Turns cells and the top window into JSON objects for a script to print. DescribeScreen asks for
 * the top window once, then adds either the active sheet's state or the window's controls,
 * followed by a tip and a menu when there are any. DescribeCell works from the sheet and position
 * it is given, whatever window is on top. Members come out in the order of the Add calls.
 */
#include "driver/descriptions.h"

#include "app/application.h"
#include "platform/window/automation.h"

namespace qalt {
namespace {

namespace automation = platform::automation;

// Stands in `dialog` for the windows that have no id.
constexpr int kMessageBox = -1;
constexpr int kPictureWindow = -2;

// Integers and other numbers share the kind number, and a date is written as its plain number
// under the kind date. What matches no case becomes empty with the value null, since {} makes a
// default Json.
void AddKindAndValue(Json& cell, const CellValue& value) {
  const auto add = [&](const char16_t* kind, const Json& json) {
    cell.Add("kind", kind).Add("value", json);
  };
  switch (value.kind) {
    case ValueKind::Number: return add(u"number", value.number());
    case ValueKind::Integer: return add(u"number", value.integer());
    case ValueKind::DateTime: return add(u"date", value.number());
    case ValueKind::Text: return add(u"text", value.GetString());
    case ValueKind::Logical: return add(u"logical", value.logical());
    case ValueKind::Error: return add(u"error", ErrorValueText(value.error()));
    default: return add(u"empty", {});
  }
}

Json DescribeControl(const automation::ControlDescription& control) {
  using enum platform::ControlKind;
  Json json = Json::Object();
  json.Add("id", control.id.value()).Add("text", control.text);
  json.Add("enabled", control.enabled).Add("visible", control.visible);
  if (control.kind == CheckBox || control.kind == Radio) {
    // A box in the mixed state is neither true nor false, so its checked member is null.
    const bool is_mixed = control.check == platform::CheckState::Indeterminate;
    json.Add("checked", is_mixed ? Json() : Json(control.check == platform::CheckState::Checked));
  }
  // Other kinds get no items or selected member, so a reader can tell a control without a list
  // from one whose list is empty.
  if (control.kind == List || control.kind == Spinner || control.kind == Combo) {
    json.Add("items", Json::Array({control.items.begin(), control.items.end()}));
    json.Add("selected", control.selection);
  }
  return json;
}

Json DescribeMenu(const std::vector<platform::MenuItem>& menu) {
  std::vector<Json> items;
  items.reserve(menu.size());
  for (const platform::MenuItem& item : menu) {
    items.push_back(Json::Object()
                        .Add("id", item.id.value())
                        .Add("text", item.text)
                        .Add("enabled", item.enabled)
                        .Add("checked", item.checked));
  }
  return Json::Array(items);
}

void AddSheetView(Json& screen) {
  const Sheet& sheet = ActiveSheet();
  screen.Add("active", CellToText(sheet.selection.active_cell));
  screen.Add("selection", sheet.selection.range.ToText());
  screen.Add("editing", App().editor.editing()).Add("modified", CurrentWorkbook().modified());
  screen.Add("sheet", sheet.index).Add("topLeft", CellToText(App().TopLeftCell()));
  screen.Add("editor", App().editor.Text());
}

}  // namespace

Json DescribeCell(const Sheet& sheet, CellPosition at) {
  const ErrorAttempt leaving_no_error;
  const CellValue value = sheet.GetCell(at).value;
  Json cell = Json::Object();
  cell.Add("sheet", sheet.index).Add("row", at.row).Add("column", at.column);
  // A formula is described by the kind and value of its result; its own text goes into a separate
  // formula member, which other cells lack.
  AddKindAndValue(cell, value.Result());
  cell.Add("text", sheet.GetCellText(at));
  if (value.IsFormula()) cell.Add("formula", value.formula()->GetFormulaText());
  return cell;
}

Json DescribeScreen() {
  using enum automation::WindowKind;
  const automation::WindowDescription top = automation::DescribeTopWindow();
  int dialog = top.dialog.value();
  if (top.kind == MessageBox) dialog = kMessageBox;
  if (top.kind == Picture) dialog = kPictureWindow;

  Json screen = Json::Object();
  screen.Add("dialog", dialog).Add("caption", top.caption);
  screen.Add("softKeys", Json::Array({top.soft_keys.left.text, top.soft_keys.right.text}));
  screen.Add("focus", top.focus.value());
  if (top.kind == Main) {
    AddSheetView(screen);
  } else {
    std::vector<Json> controls;
    controls.reserve(top.controls.size());
    for (const auto& control : top.controls) controls.push_back(DescribeControl(control));
    screen.Add("controls", Json::Array(controls));
  }
  // The tip and menu members are left out, not written as null, when there is nothing to show, so
  // a reader must test for them.
  if (top.tip) screen.Add("tip", *top.tip);
  if (!top.menu.empty()) {
    screen.Add("menu", DescribeMenu(top.menu)).Add("menuSelection", top.menu_selection);
  }
  return screen;
}

}  // namespace qalt
