/*
 * Runs the dialog that picks a function by category, and writes the chosen call, or a SUM, into
 * the cell editor. A new category refills the function list, whose items carry their index in the
 * function table as data; that index is what the dialog hands back. The category is held by
 * reference, so the caller's variable follows the user's choice: InsertFunctionCommand passes one
 * that is remembered between runs, ChooseFunctionForTask a local one. Both inserting commands test
 * the active cell's lock first.
 */
#include "commands/insert/insert_function.h"

#include "app/active_cell.h"
#include "app/application.h"
#include "commands/insert/insertion.h"
#include "commands/pick_dialog.h"
#include "engine/function_table.h"
#include "model/foundation/text.h"
#include "resources/dialogs/insert.h"

namespace qalt {
namespace {

// The category that the dialog showed last for a cell.
struct LastCategory {
  FunctionCategory category = FunctionCategory::All;
};

platform::ListItem FormatFunctionEntry(int index) {
  const FunctionEntry& entry = GetFunctionEntry(index);
  return {FormatText(u"%s(%s)", {entry.name, LoadString(entry.hint)}), index};
}

class InsertFunctionDialogProc final : public PickDialogProc {
 public:
  // Starting with the task commands is what makes it offer them.
  explicit InsertFunctionDialogProc(FunctionCategory& category)
      : PickDialogProc(kInsertFunctionDialog, {}),
        category_(category),
        for_task_(category == FunctionCategory::Task) {}

 private:
  platform::Id list() const override { return FunctionControl::List; }

  void Load() override {
    // Task ends the loop and gets no row of its own. For a task it takes over the row of the most
    // recently used functions.
    for (int index = 0; index < static_cast<int>(FunctionCategory::Task); ++index) {
      auto category = static_cast<FunctionCategory>(index);
      if (for_task_ && category == FunctionCategory::MostRecentlyUsed) {
        category = FunctionCategory::Task;
      }
      AddItem(FunctionControl::Category, LoadString(CategoryCaption(category)),
              static_cast<int>(category));
      // Selects by row and not by category value, because the two differ in the row that Task
      // takes over.
      if (category == category_) Select(FunctionControl::Category, index);
    }
    FillFunctionList();
  }

  void OnSelectionChange(platform::Id changed) override {
    if (changed != FunctionControl::Category) return ShowFunctionHelp();
    category_ = static_cast<FunctionCategory>(SelectedItem(changed)->data);
    FillFunctionList();
  }

  std::vector<platform::ListItem> Items() const override {
    std::vector<platform::ListItem> items;
    if (category_ == FunctionCategory::MostRecentlyUsed) {
      for (const int index : App().settings.used_functions) {
        // A slot may hold kNoUsedFunction, which has to be sorted out before IsOffered looks the
        // index up in the table.
        if (index != kNoUsedFunction && IsOffered(index)) {
          items.push_back(FormatFunctionEntry(index));
        }
      }
      return items;
    }
    for (int index = 0; index < kFunctionTableSize; ++index) {
      const bool belongs =
          category_ == FunctionCategory::All || category_ == GetFunctionEntry(index).category;
      if (belongs && IsOffered(index)) items.push_back(FormatFunctionEntry(index));
    }
    return items;
  }

  std::u16string_view HelpTopic() const override {
    switch (category_) {
      case FunctionCategory::Math: return u"fn_math_trig";
      case FunctionCategory::Statistical: return u"fn_statistical";
      case FunctionCategory::Financial: return u"fn_financial";
      case FunctionCategory::DateTime: return u"fn_date";
      case FunctionCategory::Logical: return u"fn_logical";
      case FunctionCategory::Text: return u"fn_text";
      case FunctionCategory::Information: return u"fn_information";
      case FunctionCategory::Database: return u"fn_database";
      // All, MostRecentlyUsed and Task have no topic of their own.
      default: return u"functions";
    }
  }

  bool IsOffered(int index) const {
    const FunctionEntry& entry = GetFunctionEntry(index);
    return !entry.name.empty() && (for_task_ || entry.category != FunctionCategory::Task);
  }

  void FillFunctionList() {
    // Names the base class because the override here would add the categories again and call this
    // method without end.
    PickDialogProc::Load();
    ShowFunctionHelp();
  }

  void ShowFunctionHelp() {
    const std::optional<platform::ListItem> item = SelectedItem(list());
    // Without a selected item the text is cleared, so that no help for an earlier function stays
    // behind.
    SetText(FunctionControl::Help, item ? LoadString(GetFunctionEntry(item->data).help) : u"");
  }

  FunctionCategory& category_;
  bool for_task_;
};

std::optional<FunctionIndex> ChooseFunction(FunctionCategory& category) {
  const std::optional<platform::ListItem> item = InsertFunctionDialogProc(category).Pick();
  return item ? std::optional(FunctionIndex(item->data)) : std::nullopt;
}

}  // namespace

void AutoSumCommand() {
  if (WarnIfActiveCellLocked()) return;
  // Stepping back one character puts the caret between the parentheses: position 5 of the 6 in
  // "=SUM()". During an edit the formula is already under way, so no "=" is added.
  InsertIntoEditor(App().editor.editing() ? u"SUM()" : u"=SUM()", 1);
}

void InsertFunctionCommand() {
  if (WarnIfActiveCellLocked()) return;
  const std::optional<FunctionIndex> function =
      ChooseFunction(App().Remembered<LastCategory>().category);
  if (!function) return;
  PushUsedFunction(App().settings.used_functions, *function);
  const FunctionEntry& entry = GetFunctionEntry(*function);
  // A function without arguments leaves the caret behind the closing parenthesis, as there is
  // nothing to type inside.
  InsertIntoFormula(FormatText(u"%s()", {entry.name}), entry.max_arguments > 0 ? 1 : 0);
}

std::optional<FunctionIndex> ChooseFunctionForTask() {
  // Sets the category that InsertFunctionCommand opens with back to All. The choice made for the
  // task stays in the local below and is not remembered.
  App().Remembered<LastCategory>() = {};
  FunctionCategory category = FunctionCategory::Task;
  return ChooseFunction(category);
}

}  // namespace qalt
