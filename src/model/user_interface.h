// The one way by which the floors below the window reach the user.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "model/cell_range.h"
#include "model/grid/sheet_settings.h"
#include "platform/font.h"
#include "platform/message.h"

namespace qalt {

class StringArray;

// Application implements it, and tests fake it. The object that exists is the current one.
class UserInterface {
 public:
  UserInterface() { current_ = this; }
  virtual ~UserInterface() { current_ = nullptr; }
  UserInterface(const UserInterface&) = delete;
  UserInterface& operator=(const UserInterface&) = delete;

  // Shows a message box over the top window and waits for the answer.
  virtual platform::Answer ShowMessage(const platform::Message& message) = 0;
  // Asks until the password has that check value; nothing when the user gives up.
  virtual std::optional<std::u16string> AskWorkbookPassword(uint32_t check_value) = 0;
  // Whether the user has asked, since the last call, to break the running task.
  virtual bool TakeBreakRequest() = 0;

  // The redraw lock. Only the outermost end repaints.
  virtual void BeginUpdate() = 0;
  virtual void EndUpdate() = 0;
  // Refreshes the view once the lock allows, or at once.
  virtual void InvalidateView(Repaint what) = 0;
  virtual void InvalidateViewNow(Repaint what) = 0;

  virtual void ActivateSheet(int index) = 0;
  // Selects the range on the active sheet, with its first cell active.
  virtual void SelectRange(const CellRange& range) = 0;
  // A sheet was hidden, shown or deleted, and the workbook has another active sheet.
  virtual void OnSheetsChanged() = 0;
  // The workbook has become modified, or clean.
  virtual void OnModifiedChanged(bool modified) = 0;

  // Measures text as the main window draws it.
  virtual platform::TextMeasurer& Measurer() = 0;
  // The lists that a fill continues, each holding its items with a comma after every one.
  virtual const StringArray& CustomLists() const = 0;
  // The percentage to which full screen zooms the sheets out, while it is on.
  virtual std::optional<int> FullScreenZoom() const { return std::nullopt; }

 private:
  friend UserInterface& Ui();
  static inline UserInterface* current_ = nullptr;
};

inline UserInterface& Ui() { return *UserInterface::current_; }

// Holds the redraw lock for a scope.
class UpdateLock {
 public:
  UpdateLock() { Ui().BeginUpdate(); }
  ~UpdateLock() { Ui().EndUpdate(); }
  UpdateLock(const UpdateLock&) = delete;
  UpdateLock& operator=(const UpdateLock&) = delete;
};

}  // namespace qalt
