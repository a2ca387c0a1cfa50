// The dialogs in which the user picks one item of a list.
#pragma once

#include <optional>
#include <vector>

#include "app/dialogs.h"

namespace qalt {

// Opens with the first item selected.
class PickDialogProc : public DialogProc {
 public:
  using DialogProc::DialogProc;

  // Runs the dialog. The cell editor keeps its selection meanwhile.
  std::optional<platform::ListItem> Pick();

 protected:
  virtual std::vector<platform::ListItem> Items() const = 0;
  virtual platform::Id list() const;
  void Load() override;
  void OnOk() override;

 private:
  std::optional<platform::ListItem> picked_;
};

}  // namespace qalt
