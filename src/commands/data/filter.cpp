// Data > Filter, and the dialog behind a column's arrow. Filtering cannot be undone.
#include "app/dialogs.h"
#include "commands/data/data_commands.h"
#include "commands/data_region.h"
#include "commands/direct_change.h"
#include "model/rules/protection.h"
#include "resources/dialogs/data.h"
#include "resources/strings.h"

namespace qalt {
namespace {

// OnOk clamps the typed count to the range from 1 to this.
constexpr int kMaxTopCount = 100;
// These two are positions in the Direction list, in the order in which Load fills it.
constexpr int kLargestItem = 0;
constexpr int kSmallestItem = 1;

// Edits the caller's criterion in place. Nothing is written before OnOk, which stores the kind and
// just the fields that this kind uses, so the settings of the other kinds are kept.
class FilterDialogProc final : public DialogProc {
 public:
  explicit FilterDialogProc(FilterCriterion& criterion)
      : DialogProc(kFilterDialog, u"filter"), criterion_(criterion) {}

 private:
  using enum FilterControl;

  void Load() override {
    // The order must follow FilterKind, because an item's position in this list stands for the
    // kind, both here and in kind().
    for (const auto* kind :
         {u"All", u"Top:", u"Blanks", u"NonBlanks", u"Where cells in this column:"}) {
      AddItem(Kind, kind);
    }
    Select(Kind, static_cast<int>(criterion_.kind));

    SetInteger(Count, criterion_.count);
    FillChoices(Direction, StringId::FilterLargest, StringId::FilterSmallest,
                criterion_.top ? kLargestItem : kSmallestItem);

    // The blank must go in before LoadCondition adds the operators, so that it is item 0 and
    // stands for no operator.
    AddItem(SecondOperator, u"");
    LoadCondition(FirstOperator, FirstText, criterion_.first);
    LoadCondition(SecondOperator, SecondText, criterion_.second);
    SetChecked(criterion_.needs_both ? And : Or, true);
    // Brings the visible controls in line with the kind just selected.
    OnSelectionChange(Kind);
  }

  void OnSelectionChange(platform::Id /*list*/) override {
    for (const FilterControl control : {Count, Direction}) {
      Show(control, kind() == FilterKind::TopOrBottom);
    }
    for (const FilterControl control :
         {FirstOperator, FirstText, And, Or, SecondOperator, SecondText}) {
      Show(control, kind() == FilterKind::Custom);
    }
  }

  void OnOk() override {
    criterion_.kind = kind();
    if (kind() == FilterKind::TopOrBottom) {
      // A field without a readable integer gives the count of a new criterion. A typed 0 becomes
      // 1, and 500 becomes 100.
      const int count = IntegerIn(Count).value_or(FilterCriterion().count);
      criterion_.count = std::clamp(count, 1, kMaxTopCount);
      criterion_.top = Selection(Direction) == kLargestItem;
    } else if (kind() == FilterKind::Custom) {
      // The first list has no blank item, so its positions lie one below the operator values: "="
      // is item 0 there and item 1 in the second list, and both are stored as 1.
      criterion_.first = {FilterOperator{Selection(FirstOperator) + 1}, Text(FirstText)};
      criterion_.second = {Chosen<FilterOperator>(SecondOperator), Text(SecondText)};
      criterion_.needs_both = IsChecked(And);
    }
    End(platform::kOk);
  }

  FilterKind kind() const { return Chosen<FilterKind>(Kind); }

  void LoadCondition(FilterControl list, FilterControl edit, const FilterCondition& condition) {
    // Only the second list starts with a blank item, for no operator.
    const int first_operator = list == SecondOperator ? 0 : 1;
    for (const auto* symbol : {u"=", u"<>", u">", u">=", u"<", u"<="}) AddItem(list, symbol);
    AddStrings(list, StringId::FilterBeginsWith, StringId::FilterNotContain);
    // The reverse of the shift in OnOk. The operator ">" has the value 3, which is item 2 of the
    // first list and item 3 of the second. A first condition without an operator would come to -1,
    // and is shown as item 0.
    Select(list, std::max(static_cast<int>(condition.op) - first_operator, 0));
    SetText(edit, condition.operand);
  }

  FilterCriterion& criterion_;
};

}  // namespace

void ToggleAutoFilter() {
  if (IsWorkbookOrSheetProtected()) return;
  Sheet& sheet = ActiveSheet();
  if (sheet.auto_filter.on) {
    sheet.RemoveAutoFilter();
  } else if (const std::optional<CellRange> region = GetDataRegion()) {
    sheet.auto_filter.SetRange(*region);
  } else {
    // The sheet has not changed, so this way out skips ShowDirectChange and the workbook is not
    // marked as modified.
    ErrorStatus::Set(Error::NoFilterData);
    return;
  }
  ShowDirectChange();
}

void EditFilterColumn(int column) {
  Sheet& sheet = ActiveSheet();
  // Criteria are counted from the filter's first column: if the range starts at column 3, column 5
  // has index 2. The column must lie within the range. The dialog writes through this reference,
  // so ApplyAutoFilter finds the new criterion in place.
  FilterCriterion& criterion =
      sheet.auto_filter.criteria[column - sheet.auto_filter.range.first_column];
  if (!FilterDialogProc(criterion).Accepted()) return;
  sheet.ApplyAutoFilter();
  ShowDirectChange();
}

}  // namespace qalt
