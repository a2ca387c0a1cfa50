// What the commands of the Insert menu share: a list to pick from, and the way into the editor.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "app/dialogs.h"

namespace qalt {

// A dialog that is one list, with its first item selected.
class PickDialogProc : public DialogProc {
 public:
  using DialogProc::DialogProc;

  // Runs the dialog. The cell editor keeps its selection meanwhile.
  std::optional<platform::ListItem> Pick();

 protected:
  virtual std::vector<platform::ListItem> Items() const { return {}; }
  virtual platform::Id list() const;
  void Load() override;

 private:
  void OnOk() final;

  std::optional<platform::ListItem> picked_;
};

// Puts the text in place of the editor's selection, opening the editor if need be, and leaves the
// caret `back` characters before its end.
void InsertIntoEditor(std::u16string_view text, int back = 0);
// The same, with "=" in front where the text starts the cell.
void InsertIntoFormula(std::u16string_view text, int back = 0);

void InstallInsertCommands();

}  // namespace qalt
