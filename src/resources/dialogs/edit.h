// The dialogs of the commands that size, sort, fill, insert, delete and paste.
#pragma once

#include "platform/window/dialog_template.h"

namespace qalt {

enum class RowColumnSizeControl { Size = 1019 };
extern const platform::DialogTemplate kRowColumnSizeDialog;

// Keys and orders alternate from 1019 to 1024. Counting from 0, key n is FirstKey + 2n and its
// order is one more: the third key is 1019 + 4 = 1023, its order 1024.
enum class SortControl {
  FirstKey = 1019,
  FirstOrder = 1020,
  SecondKey = 1021,
  SecondOrder = 1022,
  ThirdKey = 1023,
  ThirdOrder = 1024,
  CaseSensitive = 1025,
  SortRows = 1027,
  HeaderRow = 1058,
};
extern const platform::DialogTemplate kSortDialog;

// DateUnit, Step and Stop have ids for their labels too, so that a field and its caption can be
// treated as one.
enum class SeriesControl {
  Step = 1019,
  Stop = 1020,
  Direction = 1075,
  Type = 1076,
  DateUnit = 1077,
  DateUnitLabel = 1078,
  StepLabel = 1079,
  StopLabel = 1080,
};
extern const platform::DialogTemplate kSeriesDialog;

// Serves all four dialogs below, so the choice is read the same way in each.
enum class AxisControl { Rows = 1067, Columns = 1068 };
extern const platform::DialogTemplate kDeleteCellsDialog;
extern const platform::DialogTemplate kInsertCellsDialog;
extern const platform::DialogTemplate kGroupDialog;
extern const platform::DialogTemplate kUngroupDialog;

enum class PasteSpecialControl {
  Formats = 1058,
  Contents = 1084,
  OnlyResults = 1085,
  SkipEmptyCells = 1086,
  Validation = 1087,
};
extern const platform::DialogTemplate kPasteSpecialDialog;

}  // namespace qalt
