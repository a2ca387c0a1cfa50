// Fill Right, Fill Down, and Fill Series with its dialog.
#include "app/application.h"
#include "app/command_table.h"
#include "app/dialogs.h"
#include "commands/edit/edit_commands.h"
#include "commands/edit/fill_steps.h"
#include "engine/compile/typed_input.h"
#include "engine/text/display_format.h"
#include "resources/dialogs/edit.h"
#include "resources/strings.h"

namespace qalt {
namespace {

// Edits the remembered settings in place, and writes to them only in OnOk.
class SeriesDialogProc final : public DialogProc {
 public:
  explicit SeriesDialogProc(SeriesSettings& settings)
      : DialogProc(kSeriesDialog, u"series"), settings_(settings) {}

 private:
  using enum SeriesControl;

  static constexpr int kDecimals = 6;

  void Load() override {
    FillChoices(Direction, StringId::FillDirectionRight, StringId::FillDirectionDown,
                settings_.direction);
    FillChoices(Type, StringId::SeriesLinear, StringId::SeriesAutofill, settings_.type);
    FillChoices(DateUnit, StringId::DateUnitDay, StringId::DateUnitYear, settings_.date_unit);
    SetNumber(Step, settings_.step, kDecimals);
    // The stop of a date series is held as a number but shown as a date, which is the form that
    // OnOk reads back. Without a stop, the field is not filled.
    if (settings_.stop && settings_.type == SeriesType::Date) {
      SetText(Stop, ExactDateText(*settings_.stop));
    } else if (settings_.stop) {
      SetNumber(Stop, *settings_.stop, kDecimals);
    }
    UpdateSeriesControls();
  }

  void OnSelectionChange(platform::Id /*list*/) override { UpdateSeriesControls(); }

  // The date unit matters for a Date series alone. AutoFill takes nothing but the direction from
  // this dialog, so the step and the stop are disabled for it.
  void UpdateSeriesControls() {
    const auto type = Chosen<SeriesType>(Type);
    for (const SeriesControl control : {DateUnitLabel, DateUnit}) {
      Enable(control, type == SeriesType::Date);
    }
    for (const SeriesControl control : {StepLabel, Step, StopLabel, Stop}) {
      Enable(control, type != SeriesType::AutoFill);
    }
  }

  void OnOk() override {
    settings_.direction = Chosen<FillDirection>(Direction);
    settings_.type = Chosen<SeriesType>(Type);
    // The type needs its namespace here, because the control named DateUnit hides it inside this
    // class.
    settings_.date_unit = Chosen<qalt::DateUnit>(DateUnit);
    // An unreadable step keeps the earlier value.
    settings_.step = NumberIn(Step).value_or(settings_.step);
    // An unreadable or empty stop means no stop. The type has to be stored before this line, since
    // it decides whether the text is read as a date or as a number.
    settings_.stop =
        settings_.type == SeriesType::Date ? ParseWholeDate(Text(Stop)) : NumberIn(Stop);
    End(platform::kOk);
  }

  SeriesSettings& settings_;
};

// This function and FillDownCommand serve both the plain commands, which pass No, and AutoFill,
// which passes Yes.
void FillRightCommand(ContinueLists continue_lists) {
  FillWithUndo(App().history, FillDirection::Right, continue_lists);
}

void FillDownCommand(ContinueLists continue_lists) {
  FillWithUndo(App().history, FillDirection::Down, continue_lists);
}

void FillSeriesCommand() {
  // Asked first, so that the dialog does not open over a selection that cannot be filled.
  if (!CanFillSelection()) return;
  // A reference to the remembered settings, so an accepted choice is still there the next time,
  // after SuggestSeries has had its chance to adjust it.
  auto& settings = App().Remembered<SeriesSettings>();
  SuggestSeries(settings);
  if (!SeriesDialogProc(settings).Accepted()) return;
  if (settings.type == SeriesType::AutoFill) {
    // The step and the stop in the settings are not used on this path; AutoFill works out the
    // series from the cells.
    App().AutoFill(settings.direction);
  } else {
    FillSeriesWithUndo(App().history, settings);
  }
}

}  // namespace

// Tries to recognize a series in the selected cells first, and fills it with the settings found.
// Failing that, it does an ordinary fill in the given direction that continues lists.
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
  // The lambdas fix the argument at No, so Fill Right and Fill Down do not continue lists as
  // AutoFill does.
  constexpr CommandRow kRows[] = {
      {Command::FillRight, [] { FillRightCommand(ContinueLists::No); }},
      {Command::FillDown, [] { FillDownCommand(ContinueLists::No); }},
      {Command::FillSeries, FillSeriesCommand},
  };
  InstallCommands(kRows);
}

}  // namespace qalt
