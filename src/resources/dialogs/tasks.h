// The dialogs in which tasks are written, and those that tasks open.
#pragma once

#include "platform/window/dialog_template.h"

namespace qalt {

enum class WorkbookTaskControl { Tasks = 1029, RunOn = 1020, Trigger = 1019, Global = 1059 };
// Also of a menu text. The file of a workbook holds a task of the longest lengths.
inline constexpr int kMaxTaskTriggerLength = 79;
extern const platform::DialogTemplate kWorkbookTaskDialog;

// Of the two dialogs below.
enum class TaskEditorControl { Name = 1019, CellText = 1032, Icon = 1020, Definition = 1099 };
inline constexpr int kMaxTaskNameLength = 99;
inline constexpr int kMaxTaskDefinitionLength = 7992;
extern const platform::DialogTemplate kDefineTaskDialog;
extern const platform::DialogTemplate kCellTaskDialog;

enum class InputBoxControl { Text = 1014 };
inline constexpr int kMaxInputBoxLength = 99;
extern const platform::DialogTemplate kInputBoxDialog;

enum class ListBoxControl { Items = 1029 };
extern const platform::DialogTemplate kListBoxDialog;

}  // namespace qalt
