// Fill Right, Fill Down, and Fill Series with its dialog.
#include "app/application.h"
#include "app/command_table.h"
#include "app/dialogs.h"
#include "commands/edit/edit_commands.h"
#include "commands/edit/fill_steps.h"
#include "engine/display_format.h"
#include "engine/typed_input.h"
#include "resources/dialogs/editing.h"
#include "resources/strings.h"

namespace qalt {
namespace {

class SeriesDialogProc : public DialogProc {
 public:
  explicit SeriesDialogProc(SeriesSettings& settings)
      : DialogProc(kSeriesDialog, u"series"), settings_(settings) {}

 private:
  using enum SeriesControl;

  static std::u16string NumberText(double number) {
    constexpr int kDecimals = 6;
    return FormatFixedDecimals(number, kDecimals, TrailingZeros::Strip);
  }

  void Load() override {
    FillChoices(*this, Direction, StringId::FillDirectionRight, StringId::FillDirectionDown,
                static_cast<int>(settings_.direction));
    FillChoices(*this, Type, StringId::SeriesLinear, StringId::SeriesAutofill,
                static_cast<int>(settings_.type));
    FillChoices(*this, DateUnit, StringId::DateUnitDay, StringId::DateUnitYear,
                static_cast<int>(settings_.date_unit));
    SetText(Step, NumberText(settings_.step));
    if (const std::optional<double> stop = settings_.stop) {
      SetText(Stop, settings_.type == SeriesType::Date ? ExactDateText(*stop) : NumberText(*stop));
    }
    UpdateSeriesControls();
  }

  void OnSelectionChange(platform::Id /*list*/) override { UpdateSeriesControls(); }

  void UpdateSeriesControls() {
    const SeriesType type{Selection(Type)};
    for (const SeriesControl control : {DateUnitLabel, DateUnit}) {
      Enable(control, type == SeriesType::Date);
    }
    for (const SeriesControl control : {StepLabel, Step, StopLabel, Stop}) {
      Enable(control, type != SeriesType::AutoFill);
    }
  }

  void OnOk() override {
    settings_.direction = FillDirection{Selection(Direction)};
    settings_.type = SeriesType{Selection(Type)};
    settings_.date_unit = qalt::DateUnit{Selection(DateUnit)};
    settings_.step = ParseNumberText(Text(Step)).value_or(settings_.step);
    settings_.stop = settings_.type == SeriesType::Date ? ParseWholeDate(Text(Stop))
                                                        : ParseNumberText(Text(Stop));
    End(platform::kOk);
  }

  SeriesSettings& settings_;
};

void FillRightCommand(ContinueLists continue_lists) {
  FillWithUndo(App().history, FillDirection::Right, continue_lists);
}

void FillDownCommand(ContinueLists continue_lists) {
  FillWithUndo(App().history, FillDirection::Down, continue_lists);
}

void FillSeriesCommand() {
  if (!CanFillSelection()) return;
  auto& settings = App().Remembered<SeriesSettings>();
  SuggestSeries(settings);
  if (!SeriesDialogProc(settings).Accepted()) return;
  if (settings.type == SeriesType::AutoFill) {
    App().AutoFill(settings.direction);
  } else {
    FillSeriesWithUndo(App().history, settings);
  }
}

}  // namespace

void Application::AutoFill(FillDirection direction) {
  if (const auto series = RecognizeSeries(ActiveSheet().selection.range, direction)) {
    FillSeriesWithUndo(history, *series);
  } else if (direction == FillDirection::Right) {
    FillRightCommand(ContinueLists::Yes);
  } else {
    FillDownCommand(ContinueLists::Yes);
  }
}

void InstallFillCommands() {
  constexpr CommandRow kRows[] = {
      {Command::FillRight, [] { FillRightCommand(ContinueLists::No); }},
      {Command::FillDown, [] { FillDownCommand(ContinueLists::No); }},
      {Command::FillSeries, FillSeriesCommand},
  };
  InstallCommands(kRows);
}

}  // namespace qalt
