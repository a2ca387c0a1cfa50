/*
 * Runs Format Cells as five property pages that edit one shared FormatCellsState. The command
 * fills the state from the selection, each page shows its part in Load and stores it in OnApply,
 * and an accepted sheet goes to FormatCellsWithUndo. Lists must be filled before they are bound,
 * because binding selects the item at the field's index. The order of the items is therefore part
 * of the contract with the state: an index is stored, not a name.
 */
#include "commands/format/format_cells_commands.h"

#include "app/application.h"
#include "app/command_table.h"
#include "commands/format/number_page.h"
#include "model/foundation/text.h"
#include "resources/dialogs/format_cells.h"
#include "resources/strings.h"

namespace qalt {
namespace {

class FormatCellsAlignPageProc final : public FormatCellsPageProc {
 public:
  explicit FormatCellsAlignPageProc(FormatCellsState& state)
      : FormatCellsPageProc(kAlignPage, state) {}

 private:
  void Load() override {
    using enum StringId;
    AddStrings(AlignControl::Horizontal, AlignGeneral, AlignCenterSelection);
    // The index in this list is stored as the cell's vertical alignment without translation, so
    // the order must follow the values of that enumeration.
    for (const StringId name : {AlignTop, AlignCenter, AlignBottom}) {
      AddItem(AlignControl::Vertical, LoadString(name));
    }
    BindList(AlignControl::Horizontal, state().horizontal);
    BindList(AlignControl::Vertical, state().vertical);
    BindBox(AlignControl::Wrap, state().wrap);
    BindBox(AlignControl::Merge, state().merge);
  }
};

class FormatCellsFontPageProc final : public FormatCellsPageProc {
 public:
  explicit FormatCellsFontPageProc(FormatCellsState& state)
      : FormatCellsPageProc(App().has_keyboard() ? kWideFontPage : kFontPage, state) {}

 private:
  void Load() override {
    FillFontFaceList();
    FillFontSizeList();
    for (const FontControl list : {FontControl::Color, FontControl::BackColor}) {
      // The names must run in the same order as the palette table behind ColorListIndexToPalette,
      // as the state keeps only the index.
      AddStrings(list, StringId::ColorBlack, StringId::ColorTeal);
    }
    BindList(FontControl::Color, state().color);
    BindList(FontControl::BackColor, state().back_color);
    BindBox(FontControl::Bold, state().bold);
    BindBox(FontControl::Italic, state().italic);
    BindBox(FontControl::Underline, state().underline);
  }

  // Lists at most 16 faces, not counting those whose names are too long for a FontRecord. If the
  // selection's face is not among them, nothing is selected.
  void FillFontFaceList() {
    constexpr int kMaxFaces = 16;
    for (const std::u16string& face : platform::FontFaces()) {
      if (ItemCount(FontControl::Face) == kMaxFaces) break;
      if (face.size() > FontRecord::kMaxFaceLength) continue;
      const int item = AddItem(FontControl::Face, face);
      if (face == state().face) Select(FontControl::Face, item);
    }
  }

  // Every face on offer is scalable, so all have the same sizes.
  void FillFontSizeList() {
    // A size that is not listed, such as 13, selects nothing, and OnApply then leaves 13 in the
    // state.
    constexpr int kSizes[] = {8, 9, 10, 11, 12, 14, 16, 20, 24, 28, 36};
    for (const int size : kSizes) {
      const int item = AddItem(FontControl::Size, IntToText(size), size);
      if (size == state().size) Select(FontControl::Size, item);
    }
  }

  // Face and size are stored by value and not by index, so they cannot be bound as lists. Without
  // a selection the field keeps its value, which counts as no change. The base call is still
  // needed to store the bound controls.
  bool OnApply() override {
    if (const auto face = SelectedItem(FontControl::Face)) state().face = face->text;
    if (const auto size = SelectedItem(FontControl::Size)) state().size = size->data;
    return FormatCellsPageProc::OnApply();
  }
};

class FormatCellsBorderPageProc final : public FormatCellsPageProc {
 public:
  explicit FormatCellsBorderPageProc(FormatCellsState& state)
      : FormatCellsPageProc(kBorderPage, state) {}

 private:
  void Load() override {
    BindBox(BorderControl::Left, state().border(Edge::Left));
    BindBox(BorderControl::Right, state().border(Edge::Right));
    BindBox(BorderControl::Top, state().border(Edge::Top));
    BindBox(BorderControl::Bottom, state().border(Edge::Bottom));
  }

  bool OnApply() override {
    // Outline is a request for this one edit and is not read from the cells, so it is only
    // collected here and not bound.
    state().outline = IsChecked(BorderControl::Outline);
    return FormatCellsPageProc::OnApply();
  }
};

class FormatCellsProtectPageProc final : public FormatCellsPageProc {
 public:
  explicit FormatCellsProtectPageProc(FormatCellsState& state)
      : FormatCellsPageProc(kProtectPage, state) {}

 private:
  void Load() override {
    BindBox(ProtectControl::Locked, state().locked);
    BindBox(ProtectControl::Hidden, state().hidden);
  }
};

void FormatCellsCommand() {
  // The pages keep references to this state, so it must outlive them. Cancelling simply drops it.
  FormatCellsState state = FormatCellsState::Of(ActiveSheet().GetSelectionFormat());
  FormatCellsNumberPageProc number(state);
  FormatCellsAlignPageProc align(state);
  FormatCellsFontPageProc font(state);
  FormatCellsBorderPageProc border(state);
  FormatCellsProtectPageProc protect(state);
  PropertyPageProc* const pages[] = {&number, &align, &font, &border, &protect};
  if (RunPropertyPages(LoadString(StringId::FormatCellsTitle), pages,
                       App().Remembered<StartPages>().format_cells)) {
    FormatCellsWithUndo(App().history, state);
  }
}

}  // namespace

void InstallFormatCellsCommands() {
  constexpr CommandRow kRows[] = {{Command::FormatCells, FormatCellsCommand}};
  InstallCommands(kRows);
}

}  // namespace qalt
