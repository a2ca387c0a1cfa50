// Cut, Copy, Paste and Paste Special.
#include "app/application.h"
#include "app/command_table.h"
#include "app/dialogs.h"
#include "commands/edit/edit_commands.h"
#include "commands/edit/paste_steps.h"
#include "commands/edit/range_steps.h"
#include "files/clipboard_text.h"
#include "platform/window/clipboard.h"
#include "resources/dialogs/edit.h"

namespace qalt {
namespace {

// One record for the whole application, not one for each workbook. Copying replaces it, pasting
// passes it on, and deleting a sheet adds to it.
CopiedCells& LastCopy() { return App().Remembered<CopiedCells>(); }

class PasteSpecialDialogProc final : public DialogProc {
 public:
  explicit PasteSpecialDialogProc(PasteOptions& options)
      : DialogProc(kPasteSpecialDialog, u"paste_special"), options_(options) {}

 private:
  // Pairs each box with the option behind it. Load and OnOk both walk this table, so an option
  // added here is both shown and stored.
  static constexpr std::pair<PasteSpecialControl, bool PasteOptions::*> kBoxes[] = {
      {PasteSpecialControl::Contents, &PasteOptions::contents},
      {PasteSpecialControl::Formats, &PasteOptions::formats},
      {PasteSpecialControl::Validation, &PasteOptions::validation},
      {PasteSpecialControl::OnlyResults, &PasteOptions::only_results},
      {PasteSpecialControl::SkipEmptyCells, &PasteOptions::skip_empty_cells},
  };

  void Load() override {
    for (const auto& [box, option] : kBoxes) SetChecked(box, options_.*option);
  }

  void OnOk() override {
    for (const auto& [box, option] : kBoxes) options_.*option = IsChecked(box);
    End(platform::kOk);
  }

  PasteOptions& options_;
};

void PasteCommand() { PasteCellsFromClipboard(); }

void PasteSpecialCommand() {
  // The dialog edits the workbook's own options, because PasteCellsFromClipboard takes no options
  // as an argument.
  PasteOptions& options = CurrentWorkbook().paste_options;
  if (PasteSpecialDialogProc(options).Accepted()) PasteCellsFromClipboard();
  // Reset after a cancel as well as after a paste, so that the next plain Paste works with the
  // default options.
  options = {};
}

}  // namespace

void CopyCellsToClipboard(bool is_cut) {
  std::optional<CopiedCells> copied = CopySelection(is_cut);
  if (!copied) return;
  // Whoever deletes a sheet or closes the workbook has the text made first.
  const auto render_text = [source = copied->source] {
    const ErrorAttempt nobody_to_tell;
    // The sheet is looked up by its index when the text is asked for, which may be long after the
    // copy. If there is no such sheet by then, the text is empty.
    const Sheet* sheet = CurrentWorkbook().SheetAt(source.first_sheet);
    std::u16string text = sheet ? RenderClipboardText(*sheet, source.range) : u"";
    ErrorStatus::Clear();  // Even a lack of memory must not reach whatever is under way.
    return text;
  };
  // The native data go to the clipboard now, while the text is left to the callback.
  if (!platform::SetClipboard(kNativeClipboardFormat, copied->data, render_text)) {
    ErrorStatus::Set(Error::Clipboard);
    return;
  }
  // Recorded only once the clipboard has taken the data, so a failed copy does not replace the
  // earlier record. The move must also come after the call above, which still uses the data.
  LastCopy() = std::move(*copied);
  if (!is_cut) return;
  // The text has to be made before the clearing, because the callback reads the cells themselves
  // and would find them empty.
  platform::RenderClipboard();
  ClearWithUndo(App().history, ClearWhat::All, StringId::UndoCut);
  // Cells that were not taken away have not moved: they paste as a copy.
  if (ErrorStatus::IsPending()) CurrentWorkbook().last_copy_was_cut = false;
}

void PasteCellsFromClipboard() {
  if (platform::IsClipboardFormatOnClipboard(kNativeClipboardFormat)) {
    const auto data = platform::ClipboardBytes(kNativeClipboardFormat);
    // If the native data are offered but cannot be fetched, the text is not tried instead: control
    // goes on to the error at the end.
    if (data) return PasteCellsWithUndo(App().history, *data, LastCopy());
  } else if (platform::ClipboardHasText()) {
    const auto text = platform::ClipboardText();
    if (text) return PasteTextWithUndo(App().history, *text);
  }
  // Also reached when the clipboard offers neither format.
  ErrorStatus::Set(platform::IsMemoryShort() ? Error::OutOfMemory : Error::Clipboard);
}

void PrepareClipboardForSheetDeletion(int index) {
  // Must run before the sheet is deleted, while the index in the callback still leads to the
  // copied cells.
  platform::RenderClipboard();
  // The indexes are kept in the order of the deletions, since each one shifts the sheets after it.
  LastCopy().deleted_sheets.push_back(index);
}

void InstallClipboardCommands() {
  constexpr CommandRow kRows[] = {
      {Command::Cut, [] { CopyCellsToClipboard(/*is_cut=*/true); }},
      {Command::Copy, [] { CopyCellsToClipboard(/*is_cut=*/false); }},
      {Command::Paste, PasteCommand},
      {Command::PasteSpecial, PasteSpecialCommand},
  };
  InstallCommands(kRows);
}

}  // namespace qalt
