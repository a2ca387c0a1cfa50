// A task within the text of a cell: display text, "#Icon:" and a number, "#Task:" and the source.
#pragma once

#include <string>
#include <string_view>

#include "model/cell_range.h"

namespace qalt {

class Sheet;

enum class TaskIcon { None, Ok, Cancel, Picture, Sound, Chart, Goto, Web, Email, ComboBox };

struct CellTaskParts {
  std::u16string_view text;  // What the cell displays.
  std::u16string_view task;  // The rest, with its markers.
};

// Writes icon numbers from 1 to 98, and leaves out any other.
std::u16string FormatCellTaskText(std::u16string_view text, std::u16string_view source,
                                  TaskIcon icon);
bool TextHasTaskMarker(std::u16string_view text);
bool CellHasTask(const Sheet& sheet, CellPosition at);
// A number that names no icon reads as Ok.
TaskIcon GetTaskIconNumber(std::u16string_view text);
// A text that carries no task is all display text.
CellTaskParts CutTextAtTaskIcon(std::u16string_view text);
// The display text; all of a text that carries no task.
std::u16string_view ExtractCellTaskText(std::u16string_view text);
// Empty for a text that carries no task.
std::u16string_view ExtractCellTaskSource(std::u16string_view text);

}  // namespace qalt
