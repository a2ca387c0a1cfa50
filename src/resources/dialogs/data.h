// The dialogs of the auto filter, of data validation and of Goal Seek.
#pragma once

#include "platform/window/dialog_template.h"

namespace qalt {

enum class FilterControl {
  Count = 1019,
  FirstText = 1053,
  Direction = 1054,
  FirstOperator = 1097,
  SecondOperator = 1098,
  SecondText = 1099,
  And = 1108,
  Or = 1109,
  Kind = 1110,
};
extern const platform::DialogTemplate kFilterDialog;

enum class CriteriaControl {
  Type = 1020,
  First = 1031,
  Operator = 1072,
  FirstLabel = 1073,
  SecondLabel = 1074,
  Second = 1075,
  IgnoreBlank = 1076,
  ComboBox = 1077,
  ApplyToAll = 1078,
};
extern const platform::DialogTemplate kCriteriaPage;
extern const platform::DialogTemplate kWideCriteriaPage;  // Of a device with a keyboard.

enum class MessageControl {
  Style = 1020,
  Title = 1031,
  ShowInputHelp = 1079,
  Message = 1081,
  ShowAlert = 1082,
};
extern const platform::DialogTemplate kErrorAlertPage;
extern const platform::DialogTemplate kInputHelpPage;

enum class GoalSeekControl { SetCell = 1031, Target = 1070, ChangingCell = 1071 };
extern const platform::DialogTemplate kGoalSeekDialog;

}  // namespace qalt
