#include "resources/dialogs/options.h"

namespace qalt {
namespace {

using namespace platform::controls;
using platform::ControlTemplate;

constexpr ControlTemplate kViewOptionsControls[] = {
    CheckBox(ViewOption::FormulaBar, u"Formula bar"),
    CheckBox(ViewOption::Headers, u"Column and row titles"),
    CheckBox(ViewOption::Gridlines, u"Gridlines"),
    CheckBox(ViewOption::ZeroValues, u"Zero values"),
};

constexpr ControlTemplate kGeneralOptionsControls[] = {
    Label(u"Move after Enter:"),
    Spinner(GeneralOption::MoveAfterEnter),
    CheckBox(GeneralOption::FullScreenZoomOn, u"Full screen zoom:"),
    Beside(NumberEdit(GeneralOption::FullScreenZoom)),
    Beside(Label(u"%")),
    CheckBox(GeneralOption::AutoSave, u"Auto save every:"),
    Beside(NumberEdit(GeneralOption::AutoSaveMinutes)),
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
