/*
 * Describes the pages and dialogs for filtering, validating and goal seeking as constant tables,
 * which the templates at the end join to their numbers and titles. The criteria page comes in two
 * forms that share one builder function, and the two message pages share one set of control ids.
 * The length limits at the top bound what can be typed into the fields.
 */
#include "resources/dialogs/data.h"

#include <array>

namespace qalt {
namespace {

using namespace platform::controls;
using platform::ControlTemplate;

constexpr int kMaxOperandLength = 199;
constexpr int kMaxSourceLength = 499;
constexpr int kMaxTitleLength = 99;
constexpr int kMaxMessageLength = 399;
constexpr int kMaxReferenceLength = 89;
// Belongs to the number field of Goal Seek. The unnamed namespace keeps it apart from the constant
// of the same name in chart.cpp, which is 59.
constexpr int kMaxTargetLength = 14;

// One table holds both a count with its direction and two comparisons joined by And or Or, with
// Kind ahead of them all.
constexpr ControlTemplate kFilterControls[] = {
    Spinner(FilterControl::Kind),
    NumberEdit(FilterControl::Count),
    Spinner(FilterControl::Direction),
    Spinner(FilterControl::FirstOperator),
    Beside(NumberEdit(FilterControl::FirstText, kMaxOperandLength)),
    Radio(FilterControl::And, u"And"),
    Beside(Radio(FilterControl::Or, u"Or")),
    Spinner(FilterControl::SecondOperator),
    Beside(NumberEdit(FilterControl::SecondText, kMaxOperandLength)),
};

// Builds the table for both criteria pages, which differ only in the caption of ApplyToAll, so a
// control added here appears on both. The labels of First and Second have ids, unlike the two
// above them, so that code can address them.
constexpr auto CriteriaControls(std::u16string_view apply_to_all) {
  // A function cannot return a built-in array. std::array takes its element type and its size of
  // 11 from the list, whose entries must all have the same type.
  return std::array{
      Label(u"Allow:"),
      Spinner(CriteriaControl::Type),
      Label(u"Data:"),
      Spinner(CriteriaControl::Operator),
      Label(u"", CriteriaControl::FirstLabel),
      Edit(CriteriaControl::First, kMaxSourceLength),
      Label(u"", CriteriaControl::SecondLabel),
      Edit(CriteriaControl::Second, kMaxSourceLength),
      CheckBox(CriteriaControl::IgnoreBlank, u"Ignore blank"),
      Beside(CheckBox(CriteriaControl::ComboBox, u"Combo box")),
      CheckBox(CriteriaControl::ApplyToAll, apply_to_all),
  };
}
constexpr auto kCriteriaControls = CriteriaControls(u"Apply to all cells with the same criteria");
constexpr auto kWideCriteriaControls = CriteriaControls(u"Apply to all with the same criteria");

constexpr ControlTemplate kErrorAlertControls[] = {
    CheckBox(MessageControl::ShowAlert, u"Show alert after invalid data is entered"),
    Label(u"Style:"),
    Spinner(MessageControl::Style),
    Label(u"Title:"),
    Edit(MessageControl::Title, kMaxTitleLength),
    Label(u"Message:"),
    MultiLineEdit(MessageControl::Message, kMaxMessageLength),
};

// Title and Message have the same ids as on the error alert page, so the same code can read both
// pages.
constexpr ControlTemplate kInputHelpControls[] = {
    CheckBox(MessageControl::ShowInputHelp, u"Show message when cell is selected"),
    Label(u"Title:"),
    Edit(MessageControl::Title, kMaxTitleLength),
    Label(u"Message:"),
    MultiLineEdit(MessageControl::Message, kMaxMessageLength),
};

constexpr ControlTemplate kGoalSeekControls[] = {
    Label(u"Set cell:"),         Edit(GoalSeekControl::SetCell, kMaxReferenceLength),
    Label(u"To value:"),         NumberEdit(GoalSeekControl::Target, kMaxTargetLength),
    Label(u"By changing cell:"), Edit(GoalSeekControl::ChangingCell, kMaxReferenceLength),
};

}  // namespace

const platform::DialogTemplate kFilterDialog{163, u"Filter - Show Rows", kFilterControls};
const platform::DialogTemplate kCriteriaPage{176, u"Criteria", kCriteriaControls};
const platform::DialogTemplate kWideCriteriaPage{184, u"Criteria", kWideCriteriaControls};
const platform::DialogTemplate kErrorAlertPage{178, u"Error Alert", kErrorAlertControls};
const platform::DialogTemplate kInputHelpPage{177, u"Input Help", kInputHelpControls};
const platform::DialogTemplate kGoalSeekDialog{175, u"Goal Seek", kGoalSeekControls};

}  // namespace qalt
