/*
 * Describes the Go to, Zoom and About dialogs as constant data, each a private table of controls
 * joined to a number and a title.
 */
#include "resources/dialogs/view.h"

namespace qalt {
namespace {

using namespace platform::controls;
using platform::ControlTemplate;

constexpr int kMaxReferenceLength = 199;

constexpr ControlTemplate kGoToControls[] = {
    Label(u"Reference:"),
    Edit(GoToControl::Reference, kMaxReferenceLength),
    Paragraph(u"A cell, an area or a name, such as B5 or Sheet2!A1:C9."),
};

// Percent is 1019, the same number as Reference in Go to, so a control number means something only
// within its own dialog.
constexpr ControlTemplate kZoomControls[] = {
    Label(u"Zoom:"),
    NumberEdit(ZoomControl::Percent),
    Beside(Label(u"%")),
};

constexpr ControlTemplate kAboutControls[] = {
    Paragraph(u"Halvur Qalt Spreadsheet"),
    Paragraph(u"Version 1.0"),
    Paragraph(
        u"A spreadsheet for small screens that works from the keys alone. Press F1 for help."),
};

}  // namespace

const platform::DialogTemplate kGoToDialog{126, u"Go to", kGoToControls};
const platform::DialogTemplate kZoomDialog{138, u"Zoom", kZoomControls};
const platform::DialogTemplate kAboutDialog{143, u"About Qalt", kAboutControls};

}  // namespace qalt
