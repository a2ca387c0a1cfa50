#include "resources/dialogs/chart.h"

namespace qalt {
namespace {

using namespace platform::controls;
using platform::ControlTemplate;
using Option = ChartOptionsControl;

constexpr int kMaxTargetLength = 59;

constexpr ControlTemplate kChartControls[] = {
    Label(u"Type:"),
    Spinner(ChartControl::Type),
    Beside(Button(ChartControl::Options, u"Options")),
    Picture(ChartControl::Preview),
};

constexpr ControlTemplate kOptionsControls[] = {
    CheckBox(Option::SaveToCell, u"Save chart to cell:"),
    Beside(Edit(Option::Target, kMaxTargetLength)),
    Label(u"Chart title:"),
    Edit(Option::Title, kMaxChartTitleLength),
    Label(u"X axis title:"),
    Edit(Option::XTitle, kMaxChartTitleLength),
    Label(u"Y axis title:"),
    Edit(Option::YTitle, kMaxChartTitleLength),
    Label(u"Series in:"),
    Spinner(Option::SeriesIn),
    CheckBox(Option::Legend, u"Show Legend"),
    Beside(CheckBox(Option::AutoScale, u"Auto Scale")),
    CheckBox(Option::XAxis, u"Show X axis"),
    Beside(CheckBox(Option::YAxis, u"Show Y axis")),
    CheckBox(Option::XGrid, u"X axis gridlines"),
    Beside(CheckBox(Option::YGrid, u"Y axis gridlines")),
};

}  // namespace

const platform::DialogTemplate kChartDialog{160, u"Chart", kChartControls};
const platform::DialogTemplate kChartOptionsDialog{121, u"Chart Options", kOptionsControls};

}  // namespace qalt
