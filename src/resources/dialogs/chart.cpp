/*
 * Describes the chart dialog and its options dialog as constant tables of controls, each joined to
 * a number and a title in a template. No entry carries a position: the order of the entries and
 * Beside are all that the tables say about layout.
 */
#include "resources/dialogs/chart.h"

namespace qalt {
namespace {

using namespace platform::controls;
using platform::ControlTemplate;
using Control = ChartOptionsControl;

constexpr int kMaxTargetLength = 59;

constexpr ControlTemplate kChartControls[] = {
    Label(u"Type:"),
    Spinner(ChartControl::Type),
    Beside(Button(ChartControl::Options, u"Options")),
    Picture(ChartControl::Preview),
};

// The caption of SaveToCell also serves as the label of the Target field after it, so the two must
// stay together.
constexpr ControlTemplate kOptionsControls[] = {
    CheckBox(Control::SaveToCell, u"Save chart to cell:"),
    Beside(Edit(Control::Target, kMaxTargetLength)),
    Label(u"Chart title:"),
    Edit(Control::Title, kMaxChartTitleLength),
    Label(u"X axis title:"),
    Edit(Control::XTitle, kMaxChartTitleLength),
    Label(u"Y axis title:"),
    Edit(Control::YTitle, kMaxChartTitleLength),
    Label(u"Series in:"),
    Spinner(Control::SeriesIn),
    CheckBox(Control::Legend, u"Show Legend"),
    Beside(CheckBox(Control::AutoScale, u"Auto Scale")),
    CheckBox(Control::XAxis, u"Show X axis"),
    Beside(CheckBox(Control::YAxis, u"Show Y axis")),
    CheckBox(Control::XGrid, u"X axis gridlines"),
    Beside(CheckBox(Control::YGrid, u"Y axis gridlines")),
};

}  // namespace

const platform::DialogTemplate kChartDialog{160, u"Chart", kChartControls};
const platform::DialogTemplate kChartOptionsDialog{121, u"Chart Options", kOptionsControls};

}  // namespace qalt
