// The commands that change what is shown and not the cells: Go to, Zoom, Full Screen, Freeze Titles
// and About.
#pragma once

#include <optional>

namespace qalt {

void SetZoomAllSheets(int percent);
// Hides the headers and, where the settings ask for it, zooms the sheets out.
void SetFullScreen(bool on);
// Freezes the rows above the active cell and the columns to its left, or lets them scroll again.
void ToggleFreezeTitles(std::optional<bool> freeze = std::nullopt);

void InstallViewCommands();

}  // namespace qalt
