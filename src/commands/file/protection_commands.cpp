/*
 * Switches protection of the active sheet and of the workbook, and runs the dialogs that set the
 * password or ask for it. Both password dialogs rely on HashWideString: one stores the hash beside
 * the password, and the other compares the hash of what is typed with the one its caller passes
 * in.
 */
#include "commands/file/protection_commands.h"

#include "app/application.h"
#include "app/command_table.h"
#include "app/dialogs.h"
#include "commands/direct_change.h"
#include "model/foundation/text.h"
#include "resources/dialogs/file.h"

namespace qalt {
namespace {

// Flips the caller's flag in place. Taking protection off leaves the history as it is.
void ToggleProtection(bool& is_protected) {
  is_protected = !is_protected;
  // No step of the history may change what is now locked.
  if (is_protected) App().history.Clear();
  ShowDirectChange();
}

void ToggleSheetProtection() { ToggleProtection(ActiveSheet().is_protected); }
void ToggleWorkbookProtection() { ToggleProtection(CurrentWorkbook().is_protected); }

class SetPasswordDialogProc final : public DialogProc {
 public:
  SetPasswordDialogProc() : DialogProc(kSetPasswordDialog, {}) {}

 private:
  void Load() override {
    SetText(PasswordControl::Password, CurrentWorkbook().password);
    SelectAll(PasswordControl::Password);
  }
  void OnOk() override {
    const std::u16string password = Text(PasswordControl::Password);
    // A mismatch is refused before the workbook is touched. Two empty fields match and store an
    // empty password, which saving treats as none.
    if (password != Text(PasswordControl::Verify)) {
      return Refuse(Error::PasswordMismatch, PasswordControl::Verify);
    }
    Workbook& workbook = CurrentWorkbook();
    workbook.password = password;
    // The check must change together with the password, or the two would no longer belong
    // together.
    workbook.password_check = HashWideString(password);
    workbook.SetModified(true);
    End(platform::kOk);
  }
};

// The call carries data both ways: number brings the expected hash in, and text takes the typed
// password out. The text is written before the comparison, so callers may rely on it only when the
// dialog was accepted.
class AskPasswordDialogProc final : public DialogProc {
 public:
  explicit AskPasswordDialogProc(CommandCall& call)
      : DialogProc(kAskPasswordDialog, {}), call_(call) {}

 private:
  void OnOk() override {
    call_.text = Text(PasswordControl::Password);
    if (HashWideString(call_.text) == call_.number) return End(platform::kOk);
    Refuse(Error::WrongPassword, PasswordControl::Password);
  }

  CommandCall& call_;
};

void SetPasswordCommand() { SetPasswordDialogProc().Run(); }
bool AskPassword(CommandCall& call) { return AskPasswordDialogProc(call).Accepted(); }

}  // namespace

void InstallProtectionCommands() {
  constexpr CommandRow kRows[] = {
      {Command::ProtectSheet, ToggleSheetProtection},
      {Command::ProtectWorkbook, ToggleWorkbookProtection},
      {Command::Password, SetPasswordCommand},
      {Command::AskPassword, AskPassword},
  };
  InstallCommands(kRows);
}

}  // namespace qalt
