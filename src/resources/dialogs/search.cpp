/*
 * Describes the Find and Replace dialogs and the floating boxes that go with them, as constant
 * tables of controls joined to a number and a title. Each box holds a single button, which carries
 * a DialogCommand of the menu bars instead of a control id of its own.
 */
#include "resources/dialogs/search.h"

#include "resources/menu_bars.h"

namespace qalt {
namespace {

using namespace platform::controls;
using platform::ControlTemplate;

constexpr int kMaxSearchTextLength = 199;

constexpr ControlTemplate kFindControls[] = {
    Label(u"Find:"),
    Edit(FindControl::Text, kMaxSearchTextLength),
    Label(u"Search by:"),
    Spinner(FindControl::Order),
    Label(u"Look in:"),
    Spinner(FindControl::LookIn),
    CheckBox(FindControl::EntireCells, u"Entire cells"),
    Beside(CheckBox(FindControl::CaseSensitive, u"Case sensitive")),
    CheckBox(FindControl::Wildcards, u"?,* are wildcards"),
};

// This Next sends Find, while the one in the Replace box sends FindNext, so the two boxes are not
// interchangeable.
constexpr ControlTemplate kFindNextBoxControls[] = {
    Button(DialogCommand::Find, u"Next"),
};

// The numbers differ from those of FindControl: 1025 is Replacement here but EntireCells there.
constexpr ControlTemplate kReplaceControls[] = {
    Label(u"Find:"),
    Edit(ReplaceControl::Text, kMaxSearchTextLength),
    Label(u"Replace with:"),
    Edit(ReplaceControl::Replacement, kMaxSearchTextLength),
    Label(u"Search by:"),
    Spinner(ReplaceControl::Order),
    CheckBox(ReplaceControl::EntireCells, u"Entire cells"),
    Beside(CheckBox(ReplaceControl::CaseSensitive, u"Case sensitive")),
};

constexpr ControlTemplate kReplaceNextBoxControls[] = {
    Button(DialogCommand::FindNext, u"Next"),
};

}  // namespace

const platform::DialogTemplate kFindDialog{123, u"Find", kFindControls};
const platform::DialogTemplate kFindNextBox{125, u"", kFindNextBoxControls,
                                            platform::DialogStyle::Floating};
const platform::DialogTemplate kReplaceDialog{144, u"Replace", kReplaceControls};
const platform::DialogTemplate kReplaceNextBox{145, u"", kReplaceNextBoxControls,
                                               platform::DialogStyle::Floating};

}  // namespace qalt
