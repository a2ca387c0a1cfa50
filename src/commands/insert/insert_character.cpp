/*
 * Offers punctuation in a pick dialog and puts the chosen character into the cell editor or into a
 * dialog's edit. ChooseSpecialCharacter serves both ways and gives nothing when no item was
 * picked.
 */
#include "commands/insert/insert_character.h"

#include "commands/insert/insertion.h"
#include "commands/pick_dialog.h"
#include "resources/dialogs/insert.h"

namespace qalt {
namespace {

constexpr std::u16string_view kSpecialCharacters = uR"(:.,;=+-*/()!?@#$%^&[]{}\~'")";

class InsertCharacterDialogProc final : public PickDialogProc {
 public:
  InsertCharacterDialogProc() : PickDialogProc(kInsertCharacterDialog, u"insert_char") {}

 private:
  std::vector<platform::ListItem> Items() const override {
    std::vector<platform::ListItem> items;
    for (const char16_t character : kSpecialCharacters) items.push_back({{character}});
    return items;
  }
};

}  // namespace

std::optional<char16_t> ChooseSpecialCharacter() {
  const std::optional<platform::ListItem> item = InsertCharacterDialogProc().Pick();
  // Items puts one character into each text, so the front is all of it.
  return item ? std::optional(item->text.front()) : std::nullopt;
}

void InsertCharIntoEditor(char16_t character) { InsertIntoEditor({&character, 1}); }

void InsertCharCommand() {
  if (const std::optional<char16_t> character = ChooseSpecialCharacter()) {
    InsertCharIntoEditor(*character);
  }
}

bool HandleTextMenuCommand(platform::Dialog& dialog, platform::Id id) {
  const platform::Id edit = dialog.Focus();
  if (id == DialogCommand::DeleteText) {
    // Everything is selected first, so the whole text goes, not just the marked part.
    dialog.SelectAll(edit);
    dialog.ReplaceSelection(edit, {});
    return true;
  }
  if (id != DialogCommand::InsertChar) return false;

  // Saved before the pick dialog takes the focus, and restored even when nothing was picked, so
  // that the character replaces what was marked.
  const platform::TextSelection selection = dialog.GetTextSelection(edit);
  const std::optional<char16_t> character = ChooseSpecialCharacter();
  dialog.SetFocus(edit);
  dialog.SetTextSelection(edit, selection);
  if (character) dialog.ReplaceSelection(edit, {&*character, 1});
  return true;
}

}  // namespace qalt
