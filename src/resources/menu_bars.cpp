/*
 * Builds the pair of soft keys for the main window, the cell editor or a dialog. LoadMenuBar is
 * the way in: it picks a bar by id and returns it by value, built afresh on each call. A key is
 * either a plain item with a command or a popup, whose items may be popups in turn. The window and
 * editor bars send Command values, while the items of dialog bars send DialogCommand values, kOk
 * or kCancel. Some DialogCommand numbers are shared, so they must be read together with the bar
 * that sent them.
 */
#include "resources/menu_bars.h"

#include <utility>
#include <vector>

#include "resources/commands.h"
#include "resources/strings.h"

namespace qalt {
namespace {

using platform::kCancel;
using platform::kOk;
using platform::MenuItem;
using platform::SoftKeyBar;

// Text and items are taken by value and moved on, which spares another copy of a nested menu.
// Without an id the item gets an empty one, as the submenus do.
MenuItem Popup(std::u16string text, std::vector<MenuItem> items, platform::Id id = {}) {
  return {std::move(text), id, std::move(items)};
}

// The id is a Command on dialog bars too, so the Menu key has the same id everywhere, whatever its
// items send.
MenuItem MenuKey(std::vector<MenuItem> items) {
  return Popup(u"Menu", std::move(items), Command::Menu);
}

MenuItem FileMenu() {
  // LoadString gives a view, so the text is copied into a string for the item. This one entry
  // keeps Recent Files from being an empty popup.
  const MenuItem no_files{std::u16string(LoadString(StringId::NoRecentFiles)),
                          Command::NoRecentFiles};
  return Popup(u"File", {{u"New", Command::New},
                         {u"Open...", Command::Open},
                         {u"Save", Command::Save},
                         {u"Save As...", Command::SaveAs},
                         Popup(u"Recent Files", {no_files}),
                         {u"Password...", Command::Password},
                         {u"Close", Command::Close}});
}

MenuItem EditMenu() {
  return Popup(u"Edit", {{u"Undo", Command::Undo},
                         {u"Redo", Command::Redo},
                         {u"Cut", Command::Cut},
                         {u"Copy", Command::Copy},
                         {u"Paste", Command::Paste},
                         {u"Paste Special...", Command::PasteSpecial},
                         Popup(u"Clear", {{u"All", Command::ClearAll},
                                          {u"Contents", Command::ClearContents},
                                          {u"Format", Command::ClearFormat},
                                          {u"Validation", Command::ClearValidation}}),
                         Popup(u"Fill", {{u"Right", Command::FillRight},
                                         {u"Down", Command::FillDown},
                                         {u"Series...", Command::FillSeries}}),
                         {u"Insert Cells", Command::InsertCells},
                         {u"Delete Cells", Command::DeleteCells}});
}

MenuItem ZoomMenu() {
  return Popup(u"Zoom", {{u"70%", Command::Zoom70},
                         {u"80%", Command::Zoom80},
                         {u"90%", Command::Zoom90},
                         {u"100%", Command::Zoom100},
                         {u"125%", Command::Zoom125},
                         {u"150%", Command::Zoom150},
                         {u"Custom...", Command::CustomZoom},
                         {u"Full Screen", Command::FullScreen}});
}

// Row and Column both offer AutoFit, Hide and Unhide. The captions are equal but the commands
// differ, so tell them apart by command, not by text.
MenuItem FormatMenu() {
  return Popup(u"Format", {{u"Cells...", Command::FormatCells},
                           Popup(u"Row", {{u"Height...", Command::RowHeight},
                                          {u"AutoFit", Command::RowAutoFit},
                                          {u"Hide", Command::RowHide},
                                          {u"Unhide", Command::RowUnhide}}),
                           Popup(u"Column", {{u"Width...", Command::ColumnWidth},
                                             {u"AutoFit", Command::ColumnAutoFit},
                                             {u"Hide", Command::ColumnHide},
                                             {u"Unhide", Command::ColumnUnhide}}),
                           {u"Freeze Titles", Command::FreezeTitles}});
}

MenuItem ToolsMenu() {
  return Popup(u"Tools", {{u"Chart...", Command::Chart},
                          Popup(u"Outline", {{u"Show Detail", Command::ShowDetail},
                                             {u"Hide Detail", Command::HideDetail},
                                             {u"Group...", Command::Group},
                                             {u"Ungroup...", Command::Ungroup},
                                             {u"Clear", Command::ClearOutline},
                                             {u"Auto", Command::AutoOutline}}),
                          {u"Goal Seek...", Command::GoalSeek},
                          Popup(u"Protection", {{u"Protect Sheet", Command::ProtectSheet},
                                                {u"Protect Workbook", Command::ProtectWorkbook}}),
                          {u"Options...", Command::Options}});
}

MenuItem DataMenu() {
  return Popup(u"Data", {{u"Go to ...", Command::GoTo},
                         {u"Find...", Command::Find},
                         {u"Replace...", Command::Replace},
                         {u"Sort...", Command::Sort},
                         {u"Filter", Command::Filter},
                         {u"Validation...", Command::Validation}});
}

MenuItem TaskMenu() {
  return Popup(u"Task", {{u"Workbook Task...", Command::WorkbookTask},
                         {u"Cell Task...", Command::CellTask},
                         {u"About...", Command::About}});
}

// The bare {} is an item with no text, command or items, standing between the groups. The keys are
// given in order, Select first and Menu second.
SoftKeyBar SheetViewBar() {
  return {Popup(u"Select",
                {{u"Cells", Command::SelectCells},
                 {u"Rows", Command::SelectRows},
                 {u"Columns", Command::SelectColumns},
                 {u"All", Command::SelectAll},
                 {},
                 {u"Sheets: ", Command::Sheets}},
                Command::SelectMenu),
          MenuKey({FileMenu(),
                   EditMenu(),
                   ZoomMenu(),
                   FormatMenu(),
                   ToolsMenu(),
                   DataMenu(),
                   TaskMenu(),
                   {u"Help", Command::Help}})};
}

// Insert carries Command::Menu, the id that MenuKey gives, so this popup counts as the menu key
// although its caption differs.
SoftKeyBar CellEditorBar() {
  return {{u"Cancel", Command::CancelEdit},
          Popup(u"Insert",
                {{u"Char...", Command::InsertChar},
                 {u"Function...", Command::InsertFunction},
                 {u"Name...", Command::InsertName},
                 {u"Define Name...", Command::DefineName},
                 {},
                 {u"Decimal separator", Command::InsertDecimalSeparator},
                 {u"Minus (-)", Command::InsertMinus}},
                Command::Menu)};
}

}  // namespace

// Captions do not tell what a key sends: Done is kOk for Sheets, DefineName, DefineTask and
// CellTask, but kCancel for ReplacePrompt and WorkbookTask. Code that acts on a bar must go by the
// command.
SoftKeyBar LoadMenuBar(MenuBarId id) {
  using enum DialogCommand;
  // There is no default, so a compiler that checks enum switches can report a MenuBarId without a
  // case. OkCancel breaks out to the last return, which also serves a value outside the enum.
  switch (id) {
    case MenuBarId::SheetView: return SheetViewBar();
    case MenuBarId::CellEditor: return CellEditorBar();
    case MenuBarId::OkCancel: break;
    case MenuBarId::Find: return {{u"Find", Find}, {u"Cancel", kCancel}};
    case MenuBarId::Replace: return {{u"Find Next", Find}, {u"Replaced All", ReplaceAll}};
    case MenuBarId::ReplacePrompt:
      return {
          {u"Done", kCancel},
          MenuKey({{u"Find Next", FindNext}, {u"Replace", Replace}, {u"Replace All", ReplaceAll}})};
    case MenuBarId::Sheets:
      return {{u"Done", kOk},
              MenuKey({{u"New", New}, {u"Rename", Rename}, {u"Delete", Delete}, {u"Hide", Hide}})};
    case MenuBarId::DefineName:
      return {{u"Done", kOk}, MenuKey({{u"Add", Add}, {u"Delete", Delete}})};
    // MoveUp is 1033, the number that Hide has on the Sheets bar, so the two cannot be told apart
    // by number, nor stand as cases in one switch.
    case MenuBarId::WorkbookTask:
      return {{u"Done", kCancel},
              MenuKey({{u"Run", Run},
                       {u"New...", New},
                       {u"Edit...", Edit},
                       {u"Delete", Delete},
                       {u"Move Up", MoveUp},
                       {u"Move Down", MoveDown}})};
    case MenuBarId::DefineTask:
    case MenuBarId::CellTask:
      return {{u"Done", kOk},
              MenuKey({{u"Insert Function...", InsertFunction},
                       {u"Insert Char...", InsertChar},
                       {u"Cancel", kCancel}})};
    // ShowPocketExcelFiles (40102) is listed before ShowExcelFiles (40101), so the kind of file
    // cannot be worked out from the place in the menu.
    case MenuBarId::FileBrowser:
      return {{u"OK", kOk},
              MenuKey({{u"All Qalt Files (*.qx; *xls; *.pxl)", ShowAllQaltFiles},
                       {u"Qalt Files (*.qx)", ShowNativeFiles},
                       {u"Pocket Excel Files (*.pxl)", ShowPocketExcelFiles},
                       {u"Excel Files (*.xls)", ShowExcelFiles},
                       {u"Text Files (*.txt; *.csv)", ShowTextFiles},
                       {u"dBase Files (*.dbf)", ShowDBaseFiles}})};
    // Delete sends DeleteText (40201) here, not the Delete (1032) of the Sheets, DefineName and
    // WorkbookTask bars.
    case MenuBarId::PropertySheet:
      return {{u"OK", kOk}, MenuKey({{u"Insert Char...", InsertChar}, {u"Delete", DeleteText}})};
  }
  return {{u"OK", kOk}, {u"Cancel", kCancel}};
}

}  // namespace qalt
