/*
 * Describes the insert and pick dialogs as constant data: each template joins a number, a title
 * and a table of controls. The tables are private to the file; code elsewhere uses a dialog
 * through its template and names the controls by the enum values of the header.
 */
#include "resources/dialogs/insert.h"

namespace qalt {
namespace {

using namespace platform::controls;
using platform::ControlTemplate;

constexpr int kFunctionHelpLines = 3;
constexpr int kMaxNameLength = 255;
constexpr int kMaxDefinitionLength = 399;

constexpr ControlTemplate kInsertFunctionControls[] = {
    Label(u"Category:"),
    Spinner(FunctionControl::Category),
    Label(u"Function:"),
    List(FunctionControl::List),
    Paragraph(u"", FunctionControl::Help, kFunctionHelpLines),
};

constexpr ControlTemplate kDefineNameControls[] = {
    Label(u"Name:"),
    Edit(DefineNameControl::Name, kMaxNameLength),
    Label(u"Refers to:"),
    Edit(DefineNameControl::RefersTo, kMaxDefinitionLength),
    Label(u"Names in workbook:"),
    List(DefineNameControl::List),
};

// Four templates share this table, so PickControl::List names the list in each of them, and a
// control added here would appear in all four.
constexpr ControlTemplate kPickControls[] = {
    List(PickControl::List),
};

}  // namespace

const platform::DialogTemplate kInsertFunctionDialog{129, u"Insert Function",
                                                     kInsertFunctionControls};
const platform::DialogTemplate kDefineNameDialog{157, u"Define Name", kDefineNameControls};
const platform::DialogTemplate kInsertNameDialog{156, u"Insert Name", kPickControls};
const platform::DialogTemplate kQuickEntryDialog{158, u"Quick Entry", kPickControls};
const platform::DialogTemplate kValidationListDialog{179, u"", kPickControls};
const platform::DialogTemplate kInsertCharacterDialog{181, u"Insert Character", kPickControls};

}  // namespace qalt
