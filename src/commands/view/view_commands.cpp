/*
 * Runs the Go to, Zoom and About dialogs and the commands for zoom, full screen and frozen titles.
 * Go to moves the selection, while the zoom and freeze commands write straight to the sheets' own
 * fields and then have the change shown. Custom and preset zooms meet in SetZoomAllSheets.
 */
#include "commands/view/view_commands.h"

#include <utility>

#include "app/application.h"
#include "app/command_table.h"
#include "app/dialogs.h"
#include "commands/direct_change.h"
#include "engine/compile/compiler.h"
#include "resources/dialogs/view.h"
#include "resources/strings.h"

namespace qalt {
namespace {

class GoToDialogProc final : public DialogProc {
 public:
  GoToDialogProc() : DialogProc(kGoToDialog, u"goto") {}

 private:
  void OnOk() override {
    const std::optional<ReferenceArea> target =
        ParseReferenceText(Text(GoToControl::Reference), ActiveSheet().OriginOf({}));
    if (!target || !CanBeShown(*target)) {
      return Refuse(Error::UnexpectedToken, GoToControl::Reference);
    }
    // SelectRange is given no sheet, so the switch has to come first.
    if (target->NamesSheet()) App().ActivateSheet(target->first_sheet);
    App().SelectRange(target->range);
    End(platform::kOk);
  }

  static bool CanBeShown(const ReferenceArea& target) {
    // The sheet is checked only when the reference names one, and a nonzero book is refused.
    return target.book == 0 && (!target.NamesSheet() || CurrentWorkbook().IsAreaSheetValid(target));
  }
};

class ZoomDialogProc final : public DialogProc {
 public:
  ZoomDialogProc() : DialogProc(kZoomDialog, u"zoom") {}

  int percent = ActiveSheet().zoom;

 private:
  void Load() override {
    SetInteger(ZoomControl::Percent, percent);
    SelectAll(ZoomControl::Percent);
  }
  void OnOk() override {
    // A field without an integer becomes 0 and goes through the same range test. A refused number
    // leaves the dialog open.
    percent = IntegerIn(ZoomControl::Percent).value_or(0);
    if (percent >= kMinZoom && percent <= kMaxZoom) return End(platform::kOk);
    ShowNotice(StringId::ZoomOutOfRange);
    SelectAll(ZoomControl::Percent);
  }
};

class AboutDialogProc final : public DialogProc {
 public:
  AboutDialogProc() : DialogProc(kAboutDialog, {}) {}
};

void GoToCommand() {
  GoToDialogProc().Run();
  App().InvalidateView(Repaint::Full);
}

void CustomZoomCommand() {
  if (ZoomDialogProc dialog; dialog.Accepted()) SetZoomAllSheets(dialog.percent);
}

void AboutCommand() { AboutDialogProc().Run(); }

// The index is a template argument, so each lambda reads its own preset without a capture.
template <size_t... kIndex>
void InstallZoomPresets(std::index_sequence<kIndex...>) {
  const CommandRow rows[] = {
      {kZoomPresets[kIndex].command, [] { SetZoomAllSheets(kZoomPresets[kIndex].percent); }}...};
  InstallCommands(rows);
}

}  // namespace

void SetZoomAllSheets(int percent) {
  for (const auto& sheet : CurrentWorkbook().sheets) sheet->zoom = percent;
  ShowDirectChange();
}

void SetFullScreen(bool on) {
  Application& app = App();
  // Turning it on again would take the lowered zoom for the one to restore.
  if (std::exchange(app.full_screen, on) == on) return;
  for (const auto& sheet : CurrentWorkbook().sheets) {
    if (on) {
      app.ApplyFullScreenZoom(*sheet);
    } else if (sheet->zoom == app.settings.full_screen_zoom) {
      // A zoom chosen during full screen stays. If the full screen zoom is 75, a sheet still at 75
      // gets its former zoom back, but one set to 120 keeps 120.
      sheet->zoom = sheet->zoom_to_restore;
    }
  }
  app.RelayoutView();
}

void ToggleFreezeTitles(std::optional<bool> freeze) {
  Sheet& sheet = ActiveSheet();
  // Without an argument, one frozen axis is enough to make this a request to unfreeze both.
  const bool wanted = freeze.value_or(!sheet.view.rows.frozen && !sheet.view.columns.frozen);
  for (const Axis axis : kBothAxes) {
    AxisView& view = sheet.view[axis];
    const int active = sheet.selection.active_cell[axis];
    if (wanted && view.first_scrolling < active) {
      // With row 0 first and the active cell in row 3, rows 0 to 2 freeze and scrolling starts at
      // 3. An axis whose first scrolling line is the active one is left as it is.
      view.frozen = true;
      view.first_frozen = std::exchange(view.first_scrolling, active);
      view.last_frozen = active - 1;
    } else if (!wanted && view.frozen) {
      // Scrolling starts again at the first frozen line, and fields not named here return to their
      // defaults.
      view = {.first_scrolling = view.first_frozen, .first_painted = view.first_painted};
    }
  }
  ShowDirectChange();
}

void InstallViewCommands() {
  constexpr CommandRow kRows[] = {
      {Command::GoTo, GoToCommand},
      {Command::CustomZoom, CustomZoomCommand},
      {Command::FullScreen, [] { SetFullScreen(!App().full_screen); }},
      {Command::FreezeTitles, [] { ToggleFreezeTitles(); }},
      {Command::About, AboutCommand},
  };
  InstallCommands(kRows);
  InstallZoomPresets(std::make_index_sequence<std::size(kZoomPresets)>());
}

}  // namespace qalt
