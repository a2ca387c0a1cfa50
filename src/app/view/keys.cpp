// The keys of the sheet view.
#include <algorithm>

#include "app/active_cell.h"
#include "app/application.h"
#include "app/command_table.h"
#include "model/foundation/text.h"
#include "model/grid/range_iterator.h"
#include "model/rules/protection.h"

namespace qalt {
namespace {

using platform::Key;
using platform::KeyPress;

// The values are the steps that Neighbour adds to a row or column number, so they have to stay -1
// and 1.
enum class Direction { Back = -1, Forward = 1 };
enum class Modifier { None, Shift, Alt };

// What the digits of a telephone's keypad stand for. 0 is AutoSum, and 5 nothing.
struct KeypadKey {
  char16_t digit;
  Key key;
  Modifier modifier = Modifier::None;
};
// TranslateKeypadKey takes the first row whose digit matches. A row here turns the digit into a
// key press and chooses no cell itself; TargetOfKey does that, so 6 becomes Alt+PageDown and ends
// as a page to the right.
constexpr KeypadKey kKeypadKeys[] = {
    {u'1', Key::Tab, Modifier::Shift},
    {u'2', Key::PageUp},
    {u'3', Key::Tab},
    {u'4', Key::PageUp, Modifier::Alt},
    {u'6', Key::PageDown, Modifier::Alt},
    {u'7', Key::Home},
    {u'8', Key::PageDown},
    {u'9', Key::End},
};

// The size is tested before text[0] is read, so a press with no text, or with several characters,
// is simply not a digit.
bool IsDigitKey(const KeyPress& press) {
  return press.Types() && press.text.size() == 1 && IsDigit(press.text[0]);
}

// Only a key that puts something into the cell, or takes its contents away, starts an entry: any
// other (F5, Insert, Ctrl+C pressed out of habit) would open an empty editor, and the next arrow
// would then empty the cell. Ctrl+V has something to put there.
bool StartsEntry(const KeyPress& press) {
  return press.Types() || press.key == Key::Delete || press.key == Key::Back ||
         (press.key == Key::Character && press.control && !press.alt && press.text == u"v");
}

// OnKeyDown sends the keys listed here to TargetOfKey and offers all others except F2 to the
// editor. A key that gets a case in TargetOfKey must be added here too, or that case is never
// reached.
bool IsNavigationKey(Key key) {
  constexpr Key kKeys[] = {Key::Up,   Key::Down, Key::Left,   Key::Right,   Key::Tab,
                           Key::Home, Key::End,  Key::PageUp, Key::PageDown};
  return std::ranges::find(kKeys, key) != std::end(kKeys);
}

// The next cell that shows, past the merged area that the moving corner may be in.
std::optional<CellPosition> Neighbour(const Selection& selection, Axis axis, Direction direction) {
  const Sheet& sheet = ActiveSheet();
  CellPosition at = selection.moving_corner;
  // A step leaves the merged area from its far side: with rows 2 to 4 merged, Down starts from
  // edge 4 and reaches row 5, and Up starts from edge 2 and reaches row 1. The coordinate on the
  // other axis is the active cell's.
  if (const std::optional<CellRange> merged = sheet.merged_areas.FindContaining(at)) {
    const int edge = direction == Direction::Back ? merged->First(axis) : merged->Last(axis);
    at = CellPosition::On(axis, edge, selection.active_cell[Across(axis)]);
  }
  // The bounds are tested first, so that no line beyond the sheet is looked up as hidden. If all
  // lines up to the edge are hidden, the result is empty and the selection does not move.
  do {
    at[axis] += static_cast<int>(direction);
  } while (at.IsOnSheet() && sheet.IsLineHidden(axis, at[axis]));
  return at.IsOnSheet() ? std::optional(at) : std::nullopt;
}

// Visits used cells only, and passes over those of own_area, so that a merged area that holds the
// active cell is not found as its own successor.
std::optional<CellPosition> FindUnlockedCell(CellPosition start, const CellRange& own_area,
                                             Direction direction) {
  const Sheet& sheet = ActiveSheet();
  const bool forward = direction == Direction::Forward;
  RangeIterator cells(sheet, CellRange::WholeSheet());
  forward ? cells.SeekBefore(start) : cells.SeekAfter(start);
  while (forward ? cells.NextUsedCell() : cells.PrevUsedCell()) {
    const CellPosition at = cells.position();
    if (own_area.Contains(at) || sheet.IsCellLocked(at)) continue;
    // A merged area is one stop, however many rows it has.
    const CellRange area = MergedAreaOrCell(at);
    // The area counts at the row where the search enters it: for rows 3 to 5 that is row 3 going
    // forward and row 5 going back. Its other rows are passed over.
    if (at.row == (forward ? area.first_row : area.last_row)) return at;
  }
  return std::nullopt;
}

// Tab goes round the sheet, and Shift+Tab stops at its beginning.
std::optional<CellPosition> NextUnlockedCell(CellPosition active, Direction direction) {
  const CellRange own_area = MergedAreaOrCell(active);
  const std::optional<CellPosition> found = FindUnlockedCell(active, own_area, direction);
  if (found || direction == Direction::Back) return found;
  // The second search starts from row 0, column 0, and still leaves out own_area. If the active
  // cell is the only unlocked one, nothing is found and Tab stays where it is.
  return FindUnlockedCell({}, own_area, direction);
}

// The lower bound of 0 turns a negative answer for a row without values into its first column.
CellPosition EndOfRow(int row) {
  return {row, std::max(ActiveSheet().LastValueColumnInRow(row), 0)};
}

}  // namespace

void Application::OnKey(const KeyPress& press) {
  // Enter is taken before the test for pointing, so it reaches OnEnterChar in either state.
  if (press.key == Key::Enter) return OnEnterChar();
  if (pointing()) {
    // The editor has lent the focus only for the keys that move.
    const bool moves = IsNavigationKey(press.key) || (!has_keyboard_ && IsDigitKey(press));
    if (press.key == Key::F2) return;
    if (!moves) return editor.PostKey(press);
  }
  OnKeyDown(press);
  // Without a keyboard OnKeyDown opens no editor for typed text, so the warning about a locked
  // cell has to be given here.
  if (!has_keyboard_ && press.Types() && !editor.editing()) WarnIfActiveCellLocked();
}

void Application::OnKeyDown(const KeyPress& pressed) {
  const std::optional<KeyPress> press = has_keyboard_ ? pressed : TranslateKeypadKey(pressed);
  if (!press) return;
  // This comes before TargetOfKey reads the selection, and after the return above, so a key that
  // TranslateKeypadKey has dealt with does not collapse the selection here.
  if (!selection_mode) CollapseSelection();

  if (press->key == Key::F2) {
    if (!ActiveCellHasTask()) EditActiveCell();
  } else if (!IsNavigationKey(press->key)) {
    // The editor must be open before the key is posted to it, or the first character would be
    // lost. If it does not open, the key is dropped.
    if (has_keyboard_ && StartsEntry(*press) && OpenEditorForTyping()) editor.PostKey(*press);
  } else if (const std::optional<CellPosition> target = TargetOfKey(*press)) {
    const bool is_step_on =
        !press->control && (press->key == Key::Right || press->key == Key::Down);
    // Tab selects a single cell even in selection mode; the other keys then extend the range.
    MoveActiveCell(*target, press->key == Key::Tab ? SelectionKind::Cell : KindOfMove(),
                   is_step_on ? Margin::Yes : Margin::No);
  }
}

// Nothing when the key has been dealt with.
std::optional<KeyPress> Application::TranslateKeypadKey(const KeyPress& press) {
  if (press.key == Key::F8) {
    RunCommand(Command::FullScreen);
    return std::nullopt;
  }
  if (press.key == Key::F9 || (press.Types() && press.text == u"0")) {
    selection_mode = false;
    if (!IsWorkbookOrSheetProtected()) {
      OnCommand(press.key == Key::F9 ? Command::FormatCells : Command::AutoSum);
    }
    return std::nullopt;
  }
  if (!IsDigitKey(press)) return press;
  for (const KeypadKey& key : kKeypadKeys) {
    if (key.digit != press.text[0]) continue;
    // Text and control keep their defaults, so the translated press carries no digit that could be
    // typed.
    return KeyPress{.key = key.key,
                    .shift = key.modifier == Modifier::Shift,
                    .alt = key.modifier == Modifier::Alt};
  }
  return std::nullopt;
}

// The whole sheet is tested first, because such a range may also pass for whole rows or whole
// columns. Keeping the kind lets an arrow extend selected rows by rows.
SelectionKind Application::KindOfMove() {
  if (!selection_mode) return SelectionKind::Cell;
  const CellRange& range = CurrentSelection().range;
  if (range.SpansWholeSheet()) return SelectionKind::ExtendSheet;
  if (range.IsWholeRows()) return SelectionKind::ExtendRows;
  return range.IsWholeColumns() ? SelectionKind::ExtendColumns : SelectionKind::Extend;
}

// The page keys may give a position off the sheet, which SelectByKind clamps: from column 2, five
// columns back is -3 and becomes 0. An empty result means no move.
std::optional<CellPosition> Application::TargetOfKey(const KeyPress& press) {
  const Sheet& sheet = ActiveSheet();
  const Selection& selection = CurrentSelection();
  const CellPosition from = selection.moving_corner;
  const auto [row, column] = from;
  // One column of the old page stays in view, so 6 columns to a page move by 5. The minimum of 1
  // keeps the key working when a single column fills the page.
  const auto page_across = [&] { return std::max(ColumnsPerPage(TopLeftCell().column) - 1, 1); };

  switch (press.key) {
    case Key::Left:
      if (press.control) return CellPosition{row, sheet.NextBoundaryLeft(from)};
      return Neighbour(selection, Axis::Columns, Direction::Back);
    case Key::Right:
      if (press.control) return CellPosition{row, sheet.NextBoundaryRight(from)};
      return Neighbour(selection, Axis::Columns, Direction::Forward);
    case Key::Up:
      if (press.control) return CellPosition{sheet.NextBoundaryUp(from), column};
      return Neighbour(selection, Axis::Rows, Direction::Back);
    case Key::Down:
      if (press.control) return CellPosition{sheet.NextBoundaryDown(from), column};
      return Neighbour(selection, Axis::Rows, Direction::Forward);
    case Key::Tab: {
      const Direction direction = press.shift ? Direction::Back : Direction::Forward;
      if (IsWorkbookOrSheetProtected()) return NextUnlockedCell(selection.active_cell, direction);
      return press.control ? std::nullopt : Neighbour(selection, Axis::Columns, direction);
    }
    case Key::PageUp:
      if (press.alt) return CellPosition{row, column - page_across()};
      return CellPosition{row - (RowsPerPage(TopLeftCell().row) + 1), column};
    case Key::PageDown:
      if (press.alt) return CellPosition{row, column + page_across()};
      if (press.control) return std::nullopt;
      return CellPosition{row + std::max(RowsPerPage(TopLeftCell().row) - 1, 1), column};
    case Key::Home: return CellPosition{press.control ? 0 : row, 0};
    case Key::End: return EndOfRow(press.control ? std::max(sheet.LastUsedRow(), 0) : row);
    default: return std::nullopt;
  }
}

void Application::MoveAfterEntry() {
  if (settings.move_after_enter == MoveAfterEnter::None) return;
  // A made-up arrow press gives the move after an entry the same treatment of merged areas, hidden
  // lines and margin as the real key.
  OnKeyDown({settings.move_after_enter == MoveAfterEnter::Right ? Key::Right : Key::Down});
}

}  // namespace qalt
