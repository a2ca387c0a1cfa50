// The dialog in which a chart is drawn, and that of its options.
#pragma once

#include <optional>

#include "app/dialogs.h"
#include "charts/chart_view.h"

namespace qalt {

// However it is closed, it stores the chart into the target cell if the options ask for that.
class ChartDialogProc final : public DialogProc {
 public:
  explicit ChartDialogProc(ChartView& chart);

 private:
  void Load() override;
  void OnSelectionChange(platform::Id list) override;
  void OnCommand(platform::Id id) override;
  void OnDraw(platform::DeviceContext& dc, const platform::Rect& bounds,
              std::optional<platform::Point> tap) override;
  void OnOk() override;
  void OnCancel() override { OnOk(); }

  ChartView& chart_;
  bool save_to_cell_ = false;
};

// Changes its two arguments, and the target cell, when it is accepted.
class ChartOptionsDialogProc final : public DialogProc {
 public:
  ChartOptionsDialogProc(ChartOptions& options, bool& save_to_cell);

 private:
  void Load() override;
  void OnCommand(platform::Id id) override;
  void OnOk() override;
  // False when the box is checked and the field names no single cell.
  bool ReadTarget();

  ChartOptions& options_;
  bool& save_to_cell_;
};

}  // namespace qalt
