// The steps that clear, style, sort, insert and delete the selection.
#pragma once

#include "engine/edit/primitives.h"
#include "engine/undo_history.h"
#include "model/cell_range.h"
#include "model/formats/cell_format.h"
#include "model/operations/sort_settings.h"
#include "resources/strings.h"

namespace qalt {

// Clearing a locked cell under protection is Error::SelectionOutOfBounds.
void ClearWithUndo(UndoHistory& history, ClearWhat what, StringId label = StringId::UndoClear);

// Each turns the style off where the whole selection has it, and otherwise on.
void ToggleBoldWithUndo(UndoHistory& history);
void ToggleItalicWithUndo(UndoHistory& history);
void ToggleUnderlineWithUndo(UndoHistory& history);
// Goes back to General where the whole selection has that alignment.
void ToggleAlignmentWithUndo(UndoHistory& history, HorizontalAlign alignment);

void SortWithUndo(UndoHistory& history, const SortSettings& settings);

// These two first widen the selection to whole lines of the axis that cut through no merged area.
void InsertCellsWithUndo(UndoHistory& history, Axis axis);
void DeleteCellsWithUndo(UndoHistory& history, Axis axis);

}  // namespace qalt
