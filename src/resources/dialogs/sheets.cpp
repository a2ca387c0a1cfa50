/*
 * Describes the Sheets dialog as constant data: a number, a title and a single list.
 */
#include "resources/dialogs/sheets.h"

namespace qalt {
namespace {

using namespace platform::controls;
using platform::ControlTemplate;

constexpr ControlTemplate kSheetsControls[] = {
    List(SheetsControl::List),
};

}  // namespace

const platform::DialogTemplate kSheetsDialog{128, u"Sheets", kSheetsControls};

}  // namespace qalt
