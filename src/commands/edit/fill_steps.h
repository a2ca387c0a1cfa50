// The steps that fill the selection from its first row or column.
#pragma once

#include "engine/edit/fill.h"
#include "engine/undo_history.h"

namespace qalt {

// False, with Error::CannotFillMerged, when a merged area lies inside the selection.
bool CanFillSelection();

// Both carry the rules along too, and fit the rows.
void FillWithUndo(UndoHistory& history, FillDirection direction, ContinueLists continue_lists);
void FillSeriesWithUndo(UndoHistory& history, const SeriesSettings& settings);

// The series that the first two cells of a single row or column begin, if they begin one.
std::optional<SeriesSettings> RecognizeSeries(const CellRange& range, FillDirection direction);

// Presets the direction from the shape of the selection, and the type from its active cell.
void SuggestSeries(SeriesSettings& settings);

}  // namespace qalt
