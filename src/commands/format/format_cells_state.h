// What the pages of Format Cells show of the selection, and the edit that changing it makes.
#pragma once

#include <array>
#include <string>

#include "app/dialogs.h"
#include "engine/undo_history.h"
#include "model/formats/format_mask.h"

namespace qalt {

// An attribute that is mixed differs within the selection, or has a value that its list lacks. It
// is left as it is.
struct FormatCellsState {
  static constexpr int kMixed = platform::kNoSelection;
  static constexpr int kCenterSelection = 4;  // The other alignments are listed by their codes.

  static FormatCellsState Of(const PartialFormat& common);
  TriState& border(Edge edge) { return borders[static_cast<int>(edge)]; }
  TriState border(Edge edge) const { return borders[static_cast<int>(edge)]; }
  bool operator==(const FormatCellsState&) const = default;

  int number_format = kMixed;  // An index into the workbook's table.

  int horizontal = kMixed;
  int vertical = kMixed;
  TriState wrap = TriState::Mixed;
  TriState merge = TriState::Mixed;

  std::u16string face;  // Empty when mixed.
  int size = kMixed;    // Points.
  int color = kMixed;   // An index into the colour list, as is the next.
  int back_color = kMixed;
  TriState bold = TriState::Mixed;
  TriState italic = TriState::Mixed;
  TriState underline = TriState::Mixed;

  std::array<TriState, std::size(kAllEdges)> borders{};
  bool outline = false;

  TriState locked = TriState::Mixed;
  TriState hidden = TriState::Mixed;
};

inline bool FormatCellsStateDiffers(const FormatCellsState& a, const FormatCellsState& b) {
  return a != b;
}

inline constexpr int kColorListSize = 16;
// Black for an index outside the list.
int ColorListIndexToPalette(int index);
// Mixed for a colour that is not listed.
int PaletteToColorListIndex(int palette_index);

// Gives the selection those attributes of `wanted` in which it differs, as one step of the history.
// There is no step when there are none.
void FormatCellsWithUndo(UndoHistory& history, const FormatCellsState& wanted);

}  // namespace qalt
