/*
 * Turns the description of the top window into one line of script at a time, chosen at random by
 * weight. NextLine picks a table of moves to suit the window and draws until a move gives a line;
 * open menus, message boxes and pictures have methods of their own. Two things last from one call
 * to the next: the second line of a two-line move, and the rest of a planned way through a menu.
 * The pointer to the window is valid only during the call that set it.
 */
#include "random_keys/random_user.h"

#include <algorithm>
#include <utility>

#include "app/application.h"
#include "support/workbook_test.h"

namespace qalt {
namespace {

using platform::ControlKind;
using platform::MenuItem;
using platform::automation::WindowKind;

// Each key brings its own leading space, so the result goes straight behind "key": two times "Up"
// gives " Up Up", and a count of 0 adds nothing.
std::string Repeated(const std::string& key, int count) {
  std::string keys;
  for (; count > 0; --count) keys += " " + key;
  return keys;
}

// WalkMenu also counts arrow presses with this test, so it must agree with the items at which the
// menu's selection stops.
bool IsSelectable(const MenuItem& item) { return item.enabled && !item.text.empty(); }

// Millions of filled cells are honest work, but would leave no time for keys.
bool WouldFillTooMuch(platform::Id item) {
  using enum Command;
  constexpr int kMostFilledCells = 2000;
  constexpr Command kFilling[] = {FillRight, FillDown, FillSeries, Paste, PasteSpecial};
  // Looks at the size of the selection alone; exactly 2000 cells still pass.
  return std::ranges::count(kFilling, item.As<Command>()) > 0 &&
         ActiveSheet().selection.range.CellCount() > kMostFilledCells;
}

// How many times as often as the rarest ones the item is chosen.
int WeightOf(platform::Id item) {
  using enum Command;
  // CollectPaths lists a path this many times, so Undo is 16 times as likely as New. A weight of 0
  // would remove the item altogether.
  switch (item.As<Command>()) {
    case New:
    case Close:
    case ProtectSheet:
    case ProtectWorkbook:
    case SelectAll: return 1;
    case Undo: return 16;
    case Redo:
    case Copy:
    case Paste:
    case Chart:
    case FormatCells:
    case Validation:
    case WorkbookTask:
    case Sheets: return 8;
    default: return 3;
  }
}

}  // namespace

std::string RandomUser::NextLine(const Window& top) {
  using Self = RandomUser;
  // A weight is a share of its table's sum. Here that is 55, so Navigate comes up in 10 of 55
  // draws.
  static constexpr Move kOnSheet[] = {{10, &Self::Navigate},   {6, &Self::ExtendSelection},
                                      {7, &Self::StartEntry},  {16, &Self::RightSoftKey},
                                      {2, &Self::LeftSoftKey}, {3, &Self::Enter},
                                      {3, &Self::AnyKey},      {1, &Self::HiddenCommand},
                                      {3, &Self::Jump},        {4, &Self::RunTask}};
  static constexpr Move kInEditor[] = {{10, &Self::Enter},       {2, &Self::TypeEntry},
                                       {3, &Self::Navigate},     {3, &Self::AnyKey},
                                       {2, &Self::Escape},       {1, &Self::LeftSoftKey},
                                       {3, &Self::RightSoftKey}, {1, &Self::HiddenCommand}};
  static constexpr Move kInDialog[] = {
      {14, &Self::WorkControl}, {8, &Self::MoveFocus},    {3, &Self::TurnPage}, {2, &Self::AnyKey},
      {4, &Self::LeftSoftKey},  {4, &Self::RightSoftKey}, {1, &Self::Escape}};

  top_ = &top;
  // Taken out before the menu and the boxes are looked at, so that a line which one of them
  // interrupts is dropped and not typed into the wrong window later.
  std::string line = std::exchange(follow_up_, {});
  if (!top.menu.empty()) return WalkMenu();
  // A path planned by PressSoftKey is of use only if its menu is open at the very next call.
  menu_path_.clear();
  if (top.kind == WindowKind::MessageBox || top.kind == WindowKind::Picture) return AnswerBox();
  // A waiting follow-up skips the draw. A move that does not suit the window returns an empty line
  // and another is drawn; the loop ends because each table holds moves such as AnyKey that always
  // give one.
  while (line.empty()) {
    const Move& move = top.kind == WindowKind::Dialog ? dice_.Weighted(kInDialog)
                       : App().editor.editing()       ? dice_.Weighted(kInEditor)
                                                      : dice_.Weighted(kOnSheet);
    line = (this->*move.line)();
  }
  return line;
}

std::string RandomUser::AnyKey() {
  // Repeating an entry raises its share: three of these seven leave the key plain.
  const std::string modifier = dice_.OneOf({"", "", "", "Shift+", "Ctrl+", "Alt+", "Ctrl+Shift+"});
  if (dice_.OneIn(3)) {
    constexpr std::string_view kCharacters = "0123456789acvxyz=+-.,:(*#\"";
    return "key " + modifier + dice_.From(kCharacters);
  }
  return "key " + modifier +
         dice_.OneOf({"Up",        "Down",   "Left",   "Right",  "Enter",   "Back",
                      "Back",      "Tab",    "Space",  "Home",   "End",     "PageUp",
                      "F1",        "F2",     "F5",     "F8",     "F9",      "PageDown",
                      "SoftRight", "Insert", "Delete", "Escape", "SoftLeft"});
}

std::string RandomUser::Navigate() {
  const CellPosition at = ActiveSheet().selection.active_cell;
  // Covers A1 to K21, somewhat more than the corner from which RandomTexts takes most cells. Keys
  // such as Ctrl+Down can carry the active cell far away, so from outside one move in three leads
  // straight back.
  constexpr CellRange kHome = CellRange::Between({0, 0}, {20, 10});
  if (!kHome.Contains(at) && dice_.OneIn(3)) return "key Ctrl+Home";
  if (dice_.OneIn(6)) {
    return "key " + dice_.OneOf({"Ctrl+Down", "Ctrl+Right", "Ctrl+Up", "Ctrl+Left", "Ctrl+End",
                                 "Ctrl+Home", "PageDown", "PageUp", "Alt+PageDown", "Home", "End"});
  }
  // Drawn in a statement of its own, since the order in which function arguments are evaluated is
  // not fixed and the same seed should give the same keys.
  const std::string arrow = dice_.OneOf({"Up", "Down", "Left", "Right"});
  return "key" + Repeated(arrow, 1 + dice_.Below(3));
}

std::string RandomUser::ExtendSelection() {
  if (App().selection_mode) return {};
  const std::string down = Repeated("Down", dice_.Below(5));
  // The arrows wait for the next line, when the mode has been chosen. The first Right is fixed, so
  // the selection is asked to grow by 1 to 3 columns and 0 to 4 rows.
  follow_up_ = "key Right" + down + Repeated("Right", dice_.Below(3));
  return "key SoftLeft Enter";  // Select > Cells.
}

std::string RandomUser::Enter() { return "key Enter"; }
std::string RandomUser::Escape() { return "key Escape"; }
std::string RandomUser::LeftSoftKey() { return PressSoftKey("SoftLeft", top_->soft_keys.left); }

std::string RandomUser::RightSoftKey() {
  const MenuItem& key = top_->soft_keys.right;
  // A Cancel key gives no line, which leaves closing the window mostly to the rarer Escape.
  return key.id == platform::kCancel ? "" : PressSoftKey("SoftRight", key);
}

std::string RandomUser::StartEntry() {
  // A keypad's digits move the selection until the editor is open.
  if (App().has_keyboard() && dice_.OneIn(2)) return TypeEntry();
  // The text is drawn now but typed only after F2; if a box comes up instead, NextLine drops it.
  follow_up_ = TypeEntry();
  return "key F2";
}

std::string RandomUser::TypeEntry() { return "type " + texts_.Entry(); }

// Sends a number directly, past the menus and so past MayChoose: neither the taboo nor the limit
// on filling is asked, which matters when adding to the list.
std::string RandomUser::HiddenCommand() {
  using enum Command;
  constexpr Command kHidden[] = {Bold,       Italic,         Underline,  AutoSum,
                                 AlignLeft,  AlignCenter,    AlignRight, ClearUndoHistory,
                                 CommitEdit, FunctionButton, QuickEntry, AddSheet};
  return "command " + std::to_string(static_cast<int>(dice_.From(kHidden)));
}

std::string RandomUser::Jump() { return "select " + texts_.Area(); }

std::string RandomUser::RunTask() {
  // The taboo on the menu item covers this short cut too, although no menu is involved.
  return taboo_(*top_, Command::WorkbookTask) ? "" : "task " + texts_.Task();
}

std::string RandomUser::MoveFocus() {
  return "key " + dice_.OneOf({"Tab", "Tab", "Down", "Up", "Shift+Tab"});
}

std::string RandomUser::TurnPage() {
  const std::string key = dice_.OneOf({"Ctrl+Tab", "Ctrl+Tab", "Ctrl+Shift+Tab"});
  return "key" + Repeated(key, 1 + dice_.Below(3));
}

std::string RandomUser::WorkControl() {
  const auto control = std::ranges::find(top_->controls, top_->focus, &Control::id);
  if (top_->focus == platform::kNoId || control == top_->controls.end()) return {};
  const int items = static_cast<int>(control->items.size());
  constexpr int kLongestWalk = 12;
  // The clamp keeps the bound at 1 or more, so a control without items gets one step, and one with
  // 40 items gets 1 to 12.
  const int steps = 1 + dice_.Below(std::clamp(items, 1, kLongestWalk));
  // Half the time the focus moves on afterwards, so that the user does not stay at one control.
  if (dice_.OneIn(2)) follow_up_ = "key Tab";

  switch (control->kind) {
    case ControlKind::Spinner:
      return dice_.OneIn(6) ? "key Space" : "key" + Repeated(dice_.OneOf({"Left", "Right"}), steps);
    case ControlKind::List:
      if (dice_.OneIn(6)) return "type " + texts_.Name();  // It may be renaming an item.
      if (dice_.OneIn(4)) return "key " + dice_.OneOf({"Home", "End", "PageDown", "Enter"});
      // Heads for the farther end, where there is room to move: with 10 items and selection 7, 7 >
      // 5 gives 1 to 6 times Up.
      return "key" + Repeated(control->selection > items / 2 ? "Up" : "Down", 1 + steps / 2);
    case ControlKind::CheckBox:
    case ControlKind::Radio:
    case ControlKind::Button: return "key Space";
    default: break;
  }
  // Typing replaces the selected text.
  if (control->text.empty() || dice_.OneIn(8)) return "type " + TextFor(*control);
  // Overwrites a Tab planned above, since the text has to follow while everything is still
  // selected.
  follow_up_ = "type " + TextFor(*control);
  return "key Ctrl+a";
}

// The field must be an element of top_->controls and not a copy, because its address leads to the
// control before it. The first control has none and gets an empty label, which matches no word
// below.
std::string RandomUser::TextFor(const Control& field) {
  // A field is named by the control before it.
  const std::string label = &field == top_->controls.data() ? "" : Narrow((&field - 1)->text);
  const auto says = [&](std::string_view word) { return label.find(word) != label.npos; };
  if (dice_.OneIn(10)) return texts_.Entry();
  // The same word each time, so that a password set earlier fits when it is asked for again.
  if (field.kind == ControlKind::PasswordEdit) return "pw";
  if (field.kind == ControlKind::NumberEdit) return texts_.Number();
  if (says("definition")) return texts_.Task();
  if (says("cell:")) return texts_.Cell();
  if (says("Reference")) return texts_.Reference();
  if (says("Refers")) return dice_.OneIn(3) ? texts_.Formula() : "=" + texts_.Reference();
  // Comes before the test for "ame:", or a name field in this dialog would get a text from Name
  // and no file name.
  if (top_->caption == u"Save As") return texts_.FileName();
  // Without its first letter the word matches "Name:" as well as "name:".
  if (says("ame:")) return texts_.Name();
  switch (dice_.Below(5)) {
    case 0: return texts_.Number();
    case 1: return texts_.Reference();
    case 2: return "=" + texts_.Reference();
    default: return texts_.Word();
  }
}

std::string RandomUser::AnswerBox() {
  if (dice_.OneIn(10)) return AnyKey();
  return "key " + dice_.OneOf({"SoftLeft", "SoftLeft", "SoftLeft", "SoftRight", "Enter", "Escape"});
}

// Reads top_, so it works only within NextLine. The taboo is not asked about disabled or blank
// items, and the limit on filling holds for the main window alone.
bool RandomUser::MayChoose(const MenuItem& item) const {
  if (!IsSelectable(item) || taboo_(*top_, item.id)) return false;
  return top_->kind != WindowKind::Main || !WouldFillTooMuch(item.id);
}

void RandomUser::CollectPaths(const MenuItem& menu, std::deque<int>& path,
                              std::vector<std::deque<int>>& paths) const {
  // Goes depth first, with path holding the indexes down to this menu; each push is undone, so the
  // caller finds it unchanged. A refused item hides everything below it. Only leaves are listed:
  // Undo at index 2 of submenu 1 adds {1, 2} sixteen times.
  for (int index = 0; index < std::ssize(menu.items); ++index) {
    const MenuItem& item = menu.items[index];
    if (!MayChoose(item)) continue;
    path.push_back(index);
    if (item.items.empty()) paths.insert(paths.end(), WeightOf(item.id), path);
    CollectPaths(item, path, paths);
    path.pop_back();
  }
}

std::string RandomUser::PressSoftKey(const char* name, const MenuItem& key) {
  std::deque<int> path;
  std::vector<std::deque<int>> paths;
  CollectPaths(key, path, paths);
  // The key has no menu, or nothing in it may be chosen, so there is no path to plan.
  if (paths.empty()) return std::string("key ") + name;
  menu_path_ = dice_.From(paths);
  if (!dice_.OneIn(2)) return std::string("key ") + name;

  // Else most keys would be spent on the way through the menus.
  const MenuItem* item = &key;
  // Follows the indexes down from the key: {1, 2} leads to items[1].items[2]. The exchange empties
  // the stored path, so that WalkMenu does not apply it to some later menu.
  for (const int index : std::exchange(menu_path_, {})) item = &item->items[index];
  return "command " + std::to_string(item->id.value());
}

std::string RandomUser::WalkMenu() {
  const std::vector<MenuItem>& menu = top_->menu;
  const int selected = top_->menu_selection;
  if (selected == platform::kNoSelection) return Escape();
  // A path whose next index lies beyond this menu belongs to another one and is given up; random
  // keys take over.
  if (menu_path_.empty() || menu_path_.front() >= std::ssize(menu)) {
    menu_path_.clear();
    if (dice_.OneIn(3) && MayChoose(menu[selected])) return Enter();
    return "key " + dice_.OneOf({"Up", "Down", "Down", "PageDown", "Home", "End", "Left", "Back",
                                 "Escape", "SoftRight", "F1", "7"});
  }

  const int wanted = menu_path_.front();
  // Removed before Enter is sent, so that the index for the submenu is in front at the next call.
  menu_path_.pop_front();
  // The range starts at the lower index and leaves out the higher one, which is right both ways.
  // With selection 1, target 4 and a blank item 2, items 1 and 3 count: two times Down. From 4 up
  // to 1 the same two count. If the target is already selected, only Enter remains.
  const auto first = menu.begin() + std::min(selected, wanted);
  const auto steps = std::count_if(first, first + std::abs(wanted - selected), IsSelectable);
  return "key" + Repeated(wanted < selected ? "Up" : "Down", static_cast<int>(steps)) + " Enter";
}

}  // namespace qalt
