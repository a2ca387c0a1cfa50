/*
 * Describes three pages of settings as constant data, each a number, a title and a private table
 * of controls. The control enums of the header give code elsewhere the names for the entries
 * listed here.
 */
#include "resources/dialogs/options.h"

namespace qalt {
namespace {

using namespace platform::controls;
using platform::ControlTemplate;

constexpr ControlTemplate kViewOptionsControls[] = {
    CheckBox(ViewOptionsControl::FormulaBar, u"Formula bar"),
    CheckBox(ViewOptionsControl::Headers, u"Column and row titles"),
    CheckBox(ViewOptionsControl::Gridlines, u"Gridlines"),
    CheckBox(ViewOptionsControl::ZeroValues, u"Zero values"),
};

// Order matters in this table, since a Beside entry goes with the entry before it: a check box,
// its number field and a unit such as "min" together make one setting.
constexpr ControlTemplate kGeneralOptionsControls[] = {
    Label(u"Move after Enter:"),
    Spinner(GeneralOptionsControl::MoveAfterEnter),
    CheckBox(GeneralOptionsControl::FullScreenZoomOn, u"Full screen zoom:"),
    Beside(NumberEdit(GeneralOptionsControl::FullScreenZoom)),
    Beside(Label(u"%")),
    CheckBox(GeneralOptionsControl::AutoSave, u"Auto save every:"),
    Beside(NumberEdit(GeneralOptionsControl::AutoSaveMinutes)),
    Beside(Label(u"min")),
};

constexpr ControlTemplate kCustomListsControls[] = {
    List(CustomListsControl::List),
    Button(CustomListsControl::Import, u"Import list from selection"),
    Beside(Button(CustomListsControl::Delete, u"Delete list")),
};

}  // namespace

const platform::DialogTemplate kViewOptionsPage{127, u"View", kViewOptionsControls};
const platform::DialogTemplate kGeneralOptionsPage{152, u"General", kGeneralOptionsControls};
const platform::DialogTemplate kCustomListsPage{155, u"Custom Lists", kCustomListsControls};

}  // namespace qalt
