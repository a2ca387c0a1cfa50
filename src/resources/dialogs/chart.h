// The chart dialog and its options.
#pragma once

#include "platform/window/dialog_template.h"

namespace qalt {

// Ids need to be unique only within one dialog: 1076 is Type here and IgnoreBlank in
// CriteriaControl.
enum class ChartControl { Type = 1076, Preview = 1093, Options = 1044 };
extern const platform::DialogTemplate kChartDialog;

// One limit for the chart title and both axis titles.
inline constexpr int kMaxChartTitleLength = 49;

enum class ChartOptionsControl {
  SaveToCell = 1046,
  Target = 1031,
  Title = 1043,
  XTitle = 1059,
  YTitle = 1060,
  SeriesIn = 1097,
  Legend = 1096,
  AutoScale = 1056,
  XAxis = 1054,
  YAxis = 1055,
  XGrid = 1052,
  YGrid = 1053,
};
extern const platform::DialogTemplate kChartOptionsDialog;

}  // namespace qalt
