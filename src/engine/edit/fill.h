// Continues the first row or column of the active sheet's selection over the rest of it.
#pragma once

#include "engine/edit/series.h"

namespace qalt {

// Whether a text that is an item of a custom list is followed by the next items, or copied.
enum class ContinueLists { No = 0, Yes = 1 };

void FillSelection(FillDirection direction, ContinueLists continue_lists);
// The first cell past the stop is emptied, and those after it stay.
void FillSelectionWithSeries(const SeriesSettings& settings);

}  // namespace qalt
