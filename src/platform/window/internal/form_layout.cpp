/*
 * Turns a flat list of controls into rows, breaks the rows into lines that fit the width, and then
 * sets each visible control's place. LayOutControls drives this: VisibleRows groups the controls
 * as the template does, LabelColumn picks one indent for the labelled rows, and BreakIntoLines
 * wraps what is too wide. SpreadAcross then settles the horizontal edges and the line heights,
 * which must be known before a second pass can share out the spare height and set the vertical
 * edges.
 */
#include "platform/window/internal/form_layout.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/window/internal/theme.h"

namespace qalt::platform {
namespace {

using theme::kGap;
using theme::kMargin;

// The controls that the template puts side by side.
struct Row {
  // Null unless a visible label opens the row and names the control after it.
  Control* label = nullptr;
  std::vector<Control*> cells;
};

// What ends up side by side on the screen.
struct Line {
  Row row;
  int indent = 0;  // Of the first cell.
  int gap_above = kGap;
  int height = 0;
};

int NaturalWidth(std::span<Control* const> cells) {
  // Cancels the gap that the loop adds after the last cell.
  int width = -kGap;
  for (const Control* cell : cells) width += cell->NaturalWidth() + kGap;
  return width;
}

std::vector<Row> VisibleRows(Controls controls) {
  std::vector<Row> rows;
  for (size_t i = 0; i < controls.size(); ++i) {
    Control* control = controls[i].get();
    const bool is_named = i > 0 && NamesNext(controls, i - 1);
    // Decided before the visibility check, so a hidden control can still start a row, and what
    // stands beside it does not slip into the row before.
    const bool starts_row = rows.empty() || (!control->layout().beside && !is_named);
    if (starts_row) rows.emplace_back();
    if (!control->visible) continue;
    if (starts_row && NamesNext(controls, i)) {
      rows.back().label = control;
    } else {
      rows.back().cells.push_back(control);
    }
  }
  for (Row& row : rows) {
    // A label left without any visible cell becomes an ordinary cell itself.
    if (row.label && row.cells.empty()) row = {.cells = {row.label}};
  }
  std::erase_if(rows, [](const Row& row) { return row.cells.empty(); });
  return rows;
}

// Whether the row's first field fits beside a label column of that width.
bool FitsBeside(const Row& row, int column, int width) {
  // VisibleRows drops rows without cells, so there is a first one.
  const Control& field = *row.cells.front();
  return row.label && !Stretches(field.kind()) && row.label->NaturalWidth() + kGap <= column &&
         column + field.NaturalWidth() <= width;
}

// The width of the label column that lines up the most rows.
int LabelColumn(std::span<const Row> rows, int width) {
  int best_column = 0;
  ptrdiff_t best_count = 0;
  for (const Row& candidate : rows) {
    if (!candidate.label) continue;
    const int column = candidate.label->NaturalWidth() + kGap;
    const ptrdiff_t count =
        std::ranges::count_if(rows, [&](const Row& row) { return FitsBeside(row, column, width); });
    // On a tie the narrower column wins. With a width of 200, a gap of 5, fields of 100 and labels
    // of 40, 60 and 120, the columns 45, 65 and 125 line up one, two and no rows, so 65 is chosen.
    if (count > best_count || (count == best_count && column < best_column)) {
      best_column = column;
      best_count = count;
    }
  }
  return best_column;
}

// A label that is beside a field stays with it.
size_t GroupSize(std::span<Control* const> cells) {
  return cells.size() > 1 && cells[0]->kind() == ControlKind::Label && IsField(cells[1]->kind())
             ? 2
             : 1;
}

void BreakIntoLines(const Row& row, int column, int width, std::vector<Line>& lines) {
  constexpr int kTightGap = 2;
  Line line;
  if (row.label) {
    const int own_column = row.label->NaturalWidth() + kGap;
    // Tries the shared column first, then one just wide enough for this label. If the field fits
    // beside neither, the label gets a line of its own above.
    const int indent = FitsBeside(row, column, width) ? column : own_column;
    if (FitsBeside(row, indent, width)) {
      line = {.row = {.label = row.label}, .indent = indent};
    } else {
      lines.push_back({.row = {.cells = {row.label}}});
      line.gap_above = kTightGap;
    }
  }
  for (std::span<Control* const> rest = row.cells; !rest.empty();) {
    const std::span<Control* const> group = rest.first(GroupSize(rest));
    std::vector<Control*>& cells = line.row.cells;
    if (!cells.empty() && line.indent + NaturalWidth(cells) + kGap + NaturalWidth(group) > width) {
      // A continued line keeps the indent if the group fits there. With a width of 200, an indent
      // of 65 and a gap of 5, a group of 70 after cells of 80 would end at 220, so it wraps and
      // starts at 65 again.
      const int indent = line.indent + NaturalWidth(group) <= width ? line.indent : 0;
      // The reference cells still points into line, which the exchange leaves without cells for
      // the group below.
      lines.push_back(std::exchange(line, {.indent = indent, .gap_above = kTightGap}));
    }
    cells.insert(cells.end(), group.begin(), group.end());
    rest = rest.subspan(group.size());
  }
  lines.push_back(std::move(line));
}

// Fields share the width that is to spare. On a line without fields, all but labels do.
void SpreadAcross(Line& line, int width) {
  const std::vector<Control*>& cells = line.row.cells;
  const bool has_field = std::ranges::any_of(cells, IsField, &Control::kind);
  const auto widens = [&](const Control* cell) {
    return cells.size() == 1 || (has_field ? IsField(cell->kind()) : !IsStaticText(cell->kind()));
  };
  int sharers = static_cast<int>(std::ranges::count_if(cells, widens));
  // Negative when a lone group is wider than the line; the cell that widens then shrinks instead.
  int spare = width - line.indent - NaturalWidth(cells);
  // Boxes and buttons take equal widths where all fit, so that those of several lines stand in
  // columns.
  const int column = (width - line.indent + kGap) / static_cast<int>(cells.size()) - kGap;
  const bool in_columns = !has_field && std::ranges::all_of(cells, [&](const Control* cell) {
    return widens(cell) && cell->NaturalWidth() <= column;
  });
  int x = kMargin + line.indent;
  if (line.row.label) line.row.label->place = {kMargin, 0, x - kGap, 0};
  for (Control* cell : cells) {
    // Dividing what is left by the sharers that are left loses no pixel: 10 among three gives 3, 3
    // and 4.
    int share = widens(cell) ? spare / sharers-- : 0;
    // The last cell takes the remainder instead: three cells in 200 with a gap of 5 get 63, 63 and
    // 64.
    if (in_columns && sharers > 0) share = column - cell->NaturalWidth();
    spare -= share;
    cell->place = {x, 0, x + cell->NaturalWidth() + share, 0};
    x = cell->place.right + kGap;
    // Measured at the final width, because the height may depend on it.
    line.height = std::max(line.height, cell->HeightFor(RectWidth(cell->place)));
  }
}

bool LineStretches(const Line& line) {
  return std::ranges::any_of(line.row.cells, Stretches, &Control::kind);
}

bool IsChoiceLine(const Line& line) {
  return std::ranges::all_of(line.row.cells, [](const Control* cell) {
    return cell->kind() == ControlKind::CheckBox || cell->kind() == ControlKind::Radio;
  });
}

}  // namespace

// Goes by kind and template, not by visibility, so a label is also paired with a hidden field.
bool NamesNext(Controls controls, size_t index) {
  if (controls[index]->kind() != ControlKind::Label || index + 1 == controls.size()) return false;
  const ControlTemplate& next = controls[index + 1]->layout();
  // A label that ends a row, such as a unit, names nothing.
  return IsField(next.kind) && (!controls[index]->layout().beside || next.beside);
}

int LayOutControls(Controls controls, Size view) {
  const int width = view.width - 2 * kMargin;
  const std::vector<Row> rows = VisibleRows(controls);
  const int column = LabelColumn(rows, width);
  std::vector<Line> lines;
  for (const Row& row : rows) BreakIntoLines(row, column, width, lines);

  int spare = view.height - 2 * kMargin;
  for (size_t i = 0; i < lines.size(); ++i) {
    Line& line = lines[i];
    SpreadAcross(line, width);
    // Check boxes have room enough inside their focus marks.
    if (i == 0 || (IsChoiceLine(line) && IsChoiceLine(lines[i - 1]))) line.gap_above = 0;
    spare -= line.gap_above + line.height;
  }

  int sharers = static_cast<int>(std::ranges::count_if(lines, LineStretches));
  int y = kMargin;
  for (Line& line : lines) {
    // Without spare height the lines keep their own heights, and the total may exceed the view.
    const int share = LineStretches(line) && spare > 0 ? spare / sharers-- : 0;
    spare -= share;
    const int top = y + line.gap_above;
    y = top + line.height + share;
    // Joins the cells only now, to get their top and bottom; any earlier, SpreadAcross would have
    // placed it as one of them.
    if (line.row.label) line.row.cells.push_back(line.row.label);
    for (Control* cell : line.row.cells)
      cell->place = {cell->place.left, top, cell->place.right, y};
  }
  return y + kMargin;
}

}  // namespace qalt::platform
