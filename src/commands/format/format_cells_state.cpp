/*
 * Translates between the common format of the selection and the fields shown in Format Cells, and
 * turns what the user changed into one undoable edit. FormatCellsState::Of makes an attribute
 * mixed when the cells do not share it. FormatCellsWithUndo takes that state afresh, and
 * FormatChange compares it with the wanted one and sets a mask bit for each attribute to be
 * applied. A mixed wanted value means leaving the cells alone, so attributes that the user did not
 * touch survive in each cell.
 */
#include "commands/format/format_cells_state.h"

#include <algorithm>

#include "commands/edit/steps.h"
#include "engine/edit/script_pieces.h"
#include "model/workbook.h"

namespace qalt {
namespace {

using State = FormatCellsState;

// In the order of the colours' names.
constexpr int kListedColors[kColorListSize] = {8,  9,  22, 23, 10, 11, 12, 13,
                                               14, 15, 16, 17, 18, 19, 20, 21};

struct BorderFlags {
  Edge edge;
  FormatFlag style;
  FormatFlag color;
};

constexpr BorderFlags kBorders[] = {
    {Edge::Left, FormatFlag::LeftStyle, FormatFlag::LeftColor},
    {Edge::Right, FormatFlag::RightStyle, FormatFlag::RightColor},
    {Edge::Top, FormatFlag::TopStyle, FormatFlag::TopColor},
    {Edge::Bottom, FormatFlag::BottomStyle, FormatFlag::BottomColor},
};

// The attributes that are one bit of the cell format.
struct Switch {
  TriState State::*state;
  FormatFlag flag;
  bool (CellFormat::*get)() const;
  CellFormat& (CellFormat::*set)(bool);
};

// One row serves both directions: Of reads through get, and FormatChange writes through set.
constexpr Switch kSwitches[] = {
    {&State::wrap, FormatFlag::Wrap, &CellFormat::wrap, &CellFormat::SetWrap},
    {&State::merge, FormatFlag::Merge, &CellFormat::merge, &CellFormat::SetMerge},
    {&State::locked, FormatFlag::Locked, &CellFormat::locked, &CellFormat::SetLocked},
    {&State::hidden, FormatFlag::FormulaHidden, &CellFormat::formula_hidden,
     &CellFormat::SetFormulaHidden},
};

// Alignments up to Right use their own value as the index. One without an entry is shown as mixed,
// so it stays unless the user picks another.
int ListIndexOf(HorizontalAlign align) {
  if (align == HorizontalAlign::CenterAcrossSelection) return State::kCenterSelection;
  return align <= HorizontalAlign::Right ? static_cast<int>(align) : State::kMixed;
}

// Must not be given kMixed; FormatChange calls it only after Changes has ruled that out.
HorizontalAlign AlignmentAt(int index) {
  return index == State::kCenterSelection ? HorizontalAlign::CenterAcrossSelection
                                          : HorizontalAlign{index};
}

// An automatic colour is listed as the colour that it looks like, and is what that entry stores.
struct AutomaticColor {
  int ListIndexOf(int color) const {
    return PaletteToColorListIndex(color == automatic ? looks_like : color);
  }
  // Choosing black for text thus stores the automatic colour. A cell that is explicitly black has
  // the same index, so leaving the list alone is no change and keeps its colour.
  int ColorAt(int index) const {
    const int color = ColorListIndexToPalette(index);
    return color == looks_like ? automatic : color;
  }

  int automatic;
  int looks_like;
};

constexpr AutomaticColor kTextColor{kAutomaticFontColor, kBlackIndex};
constexpr AutomaticColor kBackColor{kAutomaticColor, kWhiteIndex};

// From mixed to 2 is a change; from 2 to mixed, or from 2 to 2, is not.
bool Changes(int now, int wanted) { return wanted != State::kMixed && wanted != now; }
bool Changes(TriState now, TriState wanted) { return wanted != TriState::Mixed && wanted != now; }

void ChangeFont(PartialFormat& change, const State& now, const State& wanted) {
  FontRecord& font = change.font;
  // Sets the mask bit and returns it, so that a value is written exactly when its bit is set.
  const auto takes = [&](FontFlag flag, bool changes) {
    change.font_mask.Set(flag, changes);
    return changes;
  };
  if (takes(FontFlag::Face, !wanted.face.empty() && wanted.face != now.face)) {
    // This replaces the whole record, so the face must come first, or it would wipe the attributes
    // set below.
    font = {.face = wanted.face};
  }
  if (takes(FontFlag::Size, Changes(now.size, wanted.size))) {
    // A twip is a twentieth of a point, so 12 points become 240.
    font.height = static_cast<uint16_t>(wanted.size * kTwipsPerPoint);
  }
  if (takes(FontFlag::Color, Changes(now.color, wanted.color))) {
    font.color = static_cast<uint16_t>(kTextColor.ColorAt(wanted.color));
  }
  if (takes(FontFlag::Bold, Changes(now.bold, wanted.bold))) {
    font.weight = wanted.bold == TriState::On ? platform::kBoldWeight : platform::kNormalWeight;
  }
  if (takes(FontFlag::Italic, Changes(now.italic, wanted.italic))) {
    font.SetItalic(wanted.italic == TriState::On);
  }
  if (takes(FontFlag::Underline, Changes(now.underline, wanted.underline))) {
    font.underline = wanted.underline == TriState::On;
  }
  // Besides marking the font for applying, this bit later tells FormatCellsWithUndo to fit the
  // rows.
  change.format_mask.Set(FormatFlag::Font, change.font_mask.Any());
}

void ChangeBackColor(PartialFormat& change, int list_index) {
  CellFormat& format = change.format;
  format.SetPatternColor(kBackColor.ColorAt(list_index));
  // The entry for white yields the automatic colour, which means no fill. Any other colour needs a
  // pattern to be seen: an existing one is kept, and a missing one becomes solid.
  if (format.pattern_color() == kAutomaticColor) {
    format.SetFillPattern(kNoFill);
  } else if (format.GetFillPattern() == kNoFill) {
    format.SetFillPattern(kSolidFill);
  }
  change.format_mask.Set(FormatFlag::PatternColor);
  change.format_mask.Set(FormatFlag::FillPattern);
}

// A line that the active cell has already keeps its style and colour.
void ChangeBorder(PartialFormat& change, const BorderFlags& border, bool on) {
  CellFormat& format = change.format;
  if (!on) {
    format.SetBorderStyle(border.edge, kNoLine).SetBorderColor(border.edge, 0);
  } else if (format.border_style(border.edge) == kNoLine) {
    format.SetBorderStyle(border.edge, kThinLine).SetBorderColor(border.edge, kAutomaticColor);
  }
  // Both bits are set even if the line was kept, so that the active cell's line is given to the
  // rest of the selection.
  change.format_mask.Set(border.style);
  change.format_mask.Set(border.color);
}

PartialFormat FormatChange(const PartialFormat& common, const State& now, const State& wanted) {
  // Starts from the common format, not an empty one, because ChangeBackColor and ChangeBorder look
  // at the pattern and lines already there. Only values whose mask bit is set count as changes.
  PartialFormat change{.format = common.format};
  const auto set = [&](FormatFlag flag, RecordField field, int value) {
    change.format.Set(field, value);
    change.format_mask.Set(flag);
  };
  if (Changes(now.number_format, wanted.number_format)) {
    set(FormatFlag::NumberFormat, CellFormat::kNumberFormat, wanted.number_format);
  }
  if (Changes(now.horizontal, wanted.horizontal)) {
    set(FormatFlag::HorizontalAlign, CellFormat::kHorizontalAlign,
        static_cast<int>(AlignmentAt(wanted.horizontal)));
  }
  if (Changes(now.vertical, wanted.vertical)) {
    set(FormatFlag::VerticalAlign, CellFormat::kVerticalAlign, wanted.vertical);
  }
  for (const auto& [state, flag, get, set_bit] : kSwitches) {
    if (!Changes(now.*state, wanted.*state)) continue;
    change.format_mask.Set(flag);
    (change.format.*set_bit)(wanted.*state == TriState::On);
  }
  ChangeFont(change, now, wanted);
  if (Changes(now.back_color, wanted.back_color)) ChangeBackColor(change, wanted.back_color);
  for (const BorderFlags& border : kBorders) {
    const TriState line = wanted.border(border.edge);
    if (Changes(now.border(border.edge), line)) ChangeBorder(change, border, line == TriState::On);
  }
  // There is no present state to compare with, so the ticked box alone sets the bit.
  change.format_mask.Set(FormatFlag::Outline, wanted.outline);
  return change;
}

}  // namespace

// Index 2 gives palette colour 22. An index outside the list, such as 16, gives black.
int ColorListIndexToPalette(int index) {
  return index >= 0 && index < kColorListSize ? kListedColors[index] : kBlackIndex;
}

// The reverse: 22 gives index 2, while a colour that is not listed, such as 40, gives kMixed and
// so is kept unless another is chosen.
int PaletteToColorListIndex(int palette_index) {
  const int* found = std::ranges::find(kListedColors, palette_index);
  return found == std::end(kListedColors) ? State::kMixed : static_cast<int>(found - kListedColors);
}

FormatCellsState FormatCellsState::Of(const PartialFormat& common) {
  const auto& [format, format_mask, font, font_mask] = common;
  // The value is dropped when the cells do not share it. The size given to this below is a whole
  // number of points: a height of 210 twips is shown as 10, and as an untouched 10 is no change,
  // the height stays 210.
  const auto unless_mixed = [](bool shared, int value) { return shared ? value : kMixed; };
  State state{
      .number_format =
          unless_mixed(format_mask.Has(FormatFlag::NumberFormat), format.number_format()),
      .horizontal = unless_mixed(format_mask.Has(FormatFlag::HorizontalAlign),
                                 ListIndexOf(format.horizontal_align())),
      .vertical = unless_mixed(format_mask.Has(FormatFlag::VerticalAlign),
                               static_cast<int>(format.vertical_align())),
      .face = font_mask.Has(FontFlag::Face) ? font.face : u"",
      .size = unless_mixed(font_mask.Has(FontFlag::Size), font.height / kTwipsPerPoint),
      .color = unless_mixed(font_mask.Has(FontFlag::Color), kTextColor.ListIndexOf(font.color)),
      .back_color = unless_mixed(format_mask.Has(FormatFlag::PatternColor),
                                 kBackColor.ListIndexOf(format.pattern_color())),
      .bold = ToTriState(font.bold(), font_mask.Has(FontFlag::Bold)),
      .italic = ToTriState(font.italic(), font_mask.Has(FontFlag::Italic)),
      .underline = ToTriState(font.underline != 0, font_mask.Has(FontFlag::Underline)),
  };
  for (const auto& [member, flag, get, set] : kSwitches) {
    state.*member = ToTriState((format.*get)(), format_mask.Has(flag));
  }
  for (const BorderFlags& border : kBorders) {
    // Only the style decides whether there is a line; cells whose lines differ just in colour
    // still show a plain tick.
    state.border(border.edge) =
        ToTriState(format.border_style(border.edge) != kNoLine, format_mask.Has(border.style));
  }
  return state;
}

void FormatCellsWithUndo(UndoHistory& history, const FormatCellsState& wanted) {
  // Read again here, so the comparison is with the selection as it is when the edit is made.
  const PartialFormat common = ActiveSheet().GetSelectionFormat();
  const State now = State::Of(common);
  if (!FormatCellsStateDiffers(now, wanted)) return;
  PartialFormat change = FormatChange(common, now, wanted);
  const FormatMask& mask = change.format_mask;
  // States can differ without a change to make, as when a box goes from on to mixed. No step is
  // pushed then.
  if (!mask.Any()) return;

  CodeBuffer edit = SelectingScript();
  if (mask.Has(FormatFlag::Merge)) {
    // Existing merged areas are undone whether merging is turned on or off; only the former goes
    // on to merge the whole range.
    edit.EmitCall(Primitive::Unmerge);
    if (wanted.merge == TriState::On) {
      edit.EmitRange(ActiveSheet().selection.range);
      edit.EmitCall(Primitive::Merge);
    }
  }
  // The sheet keeps merged areas in a list, not in cell formats.
  change.format.SetMerge(false);
  EmitApplyFormat(edit, change);
  if (mask.Has(FormatFlag::Merge)) edit.EmitCall(Primitive::Recalculate);
  // Fonts and wrapping alter the height that text needs, so the rows are fitted after the format
  // has been applied.
  if (mask.Has(FormatFlag::Font) || mask.Has(FormatFlag::Wrap)) {
    edit.EmitCall(Primitive::AutoFitRows);
  }
  // Without a new merge the edit changes nothing beyond what EmitSelectionState covers, so the
  // plain step will do.
  if (wanted.merge != TriState::On || !mask.Has(FormatFlag::Merge)) {
    PushEdit(history, StringId::UndoFormatCells, std::move(edit), EmitSelectionState);
    return;
  }
  // Merging may move a value, and the references to it elsewhere.
  CodeBuffer undo;
  // The edit has only been written so far, not run, so this still captures the state before it.
  EmitSelectionState(undo);
  history.PushRecorded(std::move(edit), std::move(undo), LoadString(StringId::UndoFormatCells));
}

}  // namespace qalt
