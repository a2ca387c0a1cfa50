/*
 * Describes the dialogs for writing tasks and the two simple boxes that tasks open, as constant
 * tables of controls joined to a number. The length limits come from the header, so code outside
 * can test a text against the limit of the field itself, as InputBox does with its initial text.
 */
#include "resources/dialogs/tasks.h"

namespace qalt {
namespace {

using namespace platform::controls;
using platform::ControlTemplate;

constexpr ControlTemplate kWorkbookTaskControls[] = {
    Label(u"Task:"),
    Spinner(WorkbookTaskControl::Tasks),
    Label(u"Run on"),
    Spinner(WorkbookTaskControl::RunOn),
    Edit(WorkbookTaskControl::Trigger, kMaxTaskTriggerLength),
    CheckBox(WorkbookTaskControl::Global, u"Global"),
};

constexpr ControlTemplate kDefineTaskControls[] = {
    Label(u"Task name:"),
    Edit(TaskEditorControl::Name, kMaxTaskNameLength),
    Label(u"Task definition:"),
    MultiLineEdit(TaskEditorControl::Definition, kMaxTaskDefinitionLength),
};

// Shares TaskEditorControl with Define Task, so Definition is 1099 in both, but passes no length
// limits for its text fields.
constexpr ControlTemplate kCellTaskControls[] = {
    Label(u"Cell text:"),       Edit(TaskEditorControl::CellText),
    Label(u"Task icon:"),       Spinner(TaskEditorControl::Icon),
    Label(u"Task definition:"), MultiLineEdit(TaskEditorControl::Definition),
};

constexpr ControlTemplate kInputBoxControls[] = {Edit(InputBoxControl::Text, kMaxInputBoxLength)};
constexpr ControlTemplate kListBoxControls[] = {List(ListBoxControl::Items)};

}  // namespace

const platform::DialogTemplate kWorkbookTaskDialog{162, u"Workbook Task", kWorkbookTaskControls};
const platform::DialogTemplate kDefineTaskDialog{111, u"Define Task", kDefineTaskControls};
const platform::DialogTemplate kCellTaskDialog{165, u"Cell Task", kCellTaskControls};
// The task gives these their captions.
const platform::DialogTemplate kInputBoxDialog{112, {}, kInputBoxControls};
const platform::DialogTemplate kListBoxDialog{113, {}, kListBoxControls};

}  // namespace qalt
