/*
 * Runs two dialogs over the workbook's names, both of which list them through NameItems. One puts
 * the picked name into a formula. The other edits the table at once on Add and Delete, so its
 * changes stay however it is closed, and DefineNameCommand recalculates everything afterwards if
 * there may have been any. Items carry the name's index in the table, not their line.
 */
#include "commands/insert/defined_names.h"

#include "commands/direct_change.h"
#include "commands/insert/insertion.h"
#include "commands/pick_dialog.h"
#include "engine/compile/lexer.h"
#include "model/foundation/text.h"
#include "model/recalc_list.h"
#include "resources/dialogs/insert.h"

namespace qalt {
namespace {

// The names that stand for something, as a list shows them.
std::vector<platform::ListItem> NameItems() {
  const NameTable& names = CurrentWorkbook().names;
  std::vector<platform::ListItem> items;
  for (int index = 0; index < names.size(); ++index) {
    const std::u16string_view shown = BuiltinNameText(names[index].name);
    // Entries without code are left out, so lines and indices can differ. The comparison also
    // drops an empty text and one that starts with a character below the blank.
    if (names[index].code && shown >= u" ") items.push_back({std::u16string(shown), index});
  }
  return items;
}

// A formula must read all of it as one name, and as no function, sheet or other thing: a name
// that reads as something else could never be used.
bool IsValidName(std::u16string_view name) {
  if (!std::ranges::all_of(name, IsNameChar) || CurrentWorkbook().FindSheet(name)) return false;
  const ErrorAttempt not_a_name;
  Lexer lexer(name, Lexer::Mode::Formula);
  const TokenKind kind = lexer.Next();
  // An unknown name is free to be defined, and one that is already a defined name may be
  // redefined; a function's name is refused.
  return kind == TokenKind::UnknownName ||
         (kind == TokenKind::Name && lexer.token().Is(NameKind::DefinedName));
}

class InsertNameDialogProc final : public PickDialogProc {
 public:
  InsertNameDialogProc() : PickDialogProc(kInsertNameDialog, u"insert_name") {}

 private:
  std::vector<platform::ListItem> Items() const override { return NameItems(); }
};

class DefineNameDialogProc final : public DialogProc {
 public:
  DefineNameDialogProc() : DialogProc(kDefineNameDialog, u"define_name", MenuBarId::DefineName) {}

  bool changed() const { return changed_; }

 private:
  using Control = DefineNameControl;
  using Fields = std::pair<std::u16string, std::u16string>;

  void Load() override {
    FillDefineNameControls(std::nullopt);
    // Has to follow the filling, which empties this field.
    SetText(Control::RefersTo, u'=' + ActiveSheet().selection.range.ToText(Addressing::Absolute));
  }

  void OnSelectionChange(platform::Id list) override {
    if (const auto item = SelectedItem(list)) ShowName(item->data);
  }

  void OnCommand(platform::Id id) override {
    if (id == DialogCommand::Add) Add();
    if (const auto item = SelectedItem(Control::List); item && id == DialogCommand::Delete) {
      names_.FreeEntryCode(item->data);
      changed_ = true;
      FillDefineNameControls(0);
    }
  }

  // A name that was typed and not yet added is not thrown away.
  void OnOk() override {
    // Tried in this order: an empty name, or fields that are still as settled, close the dialog at
    // once; otherwise Add must succeed first.
    if (Text(Control::Name).empty() || fields() == settled_ || Add()) End(platform::kOk);
  }

  Fields fields() const { return {Text(Control::Name), Text(Control::RefersTo)}; }

  bool Add() {
    settled_ = fields();
    changed_ = true;
    // A view into settled_, which FillDefineNameControls rewrites through ShowName, so it must not
    // be used after that call.
    const std::u16string_view name = TrimBlanks(settled_.first);
    if (!IsValidName(name)) {
      ErrorStatus::Set(Error::InvalidName);
    } else if (!settled_.second.empty()) {
      if (const auto index = names_.Define(name, settled_.second)) FillDefineNameControls(index);
    }
    const bool failed = ErrorStatus::IsPending();
    ErrorStatus::Report();
    return !failed;
  }

  void FillDefineNameControls(std::optional<int> to_select) {
    ClearItems(Control::List);
    SetText(Control::Name, {});
    SetText(Control::RefersTo, {});
    for (const platform::ListItem& item : NameItems()) {
      const int line = AddItem(Control::List, item);
      // `to_select` is an index in the table, not a line. When it is empty or not listed, the
      // fields stay blank.
      if (item.data != to_select) continue;
      Select(Control::List, line);
      ShowName(item.data);
    }
  }

  void ShowName(int index) {
    const ErrorAttempt too_long_to_show;
    SetText(Control::Name, BuiltinNameText(names_[index].name));
    SetText(Control::RefersTo, names_.GetFormulaText(index));
    // Read back from the controls, so that OnOk compares like with like and does not add an
    // untouched entry again.
    settled_ = fields();
  }

  NameTable& names_ = CurrentWorkbook().names;
  Fields settled_;  // As last shown or added.
  bool changed_ = false;
};

}  // namespace

void InsertNameCommand() {
  if (const auto item = InsertNameDialogProc().Pick()) InsertIntoFormula(item->text);
}

void DefineNameCommand() {
  DefineNameDialogProc dialog;
  dialog.Run();
  if (!dialog.changed()) return;
  CurrentRecalcList().RecalculateAll();
  ShowDirectChange();
}

}  // namespace qalt
