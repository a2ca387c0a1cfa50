/*
 * Describes the dialogs for saving, opening and password entry as constant tables of controls. The
 * lists and spinners have only ids here, so their entries have to come from the code that shows
 * the dialog.
 */
#include "resources/dialogs/file.h"

namespace qalt {
namespace {

using namespace platform::controls;
using platform::ControlTemplate;

constexpr int kMaxNameLength = 259;
// Both password dialogs use this one limit. If the asking dialog allowed fewer characters than the
// setting one, a long password could be set but not typed in again.
constexpr int kMaxPasswordLength = 19;

constexpr ControlTemplate kSaveChangesControls[] = {
    Paragraph(u"Save changes?"),
    List(SaveChangesControl::Answers),
};

constexpr ControlTemplate kSaveAsControls[] = {
    Label(u"Name:"),   Edit(SaveAsControl::Name, kMaxNameLength),
    Label(u"Folder:"), Spinner(SaveAsControl::Folder),
    Label(u"Type:"),   Spinner(SaveAsControl::Type),
};

// This Paragraph has an id, unlike those with fixed text, so that code can reach it.
constexpr ControlTemplate kFileBrowserControls[] = {
    Paragraph({}, FileBrowserControl::Folder, 1),
    List(FileBrowserControl::Entries),
};

constexpr ControlTemplate kSetPasswordControls[] = {
    Paragraph(u"Set or change password for this workbook."),
    Label(u"Password:"),
    PasswordEdit(PasswordControl::Password, kMaxPasswordLength),
    Label(u"Verify password:"),
    PasswordEdit(PasswordControl::Verify, kMaxPasswordLength),
    Paragraph(u"Password protected workbook must be saved in Qalt native format (.qx)."),
    Paragraph(u"CAUTION: If you loose or forget the password, it cannot be recovered."),
};

// Has the same id for the password as the dialog that sets it, but no second field to verify it.
constexpr ControlTemplate kAskPasswordControls[] = {
    Paragraph(u"This workbook is password protected."),
    Label(u"Specify the password:"),
    PasswordEdit(PasswordControl::Password, kMaxPasswordLength),
};

}  // namespace

const platform::DialogTemplate kSaveChangesDialog{183, u"Qalt", kSaveChangesControls};
const platform::DialogTemplate kSaveAsDialog{182, u"Save As", kSaveAsControls};
const platform::DialogTemplate kFileBrowserDialog{180, u"Open File", kFileBrowserControls};
const platform::DialogTemplate kSetPasswordDialog{148, u"Password", kSetPasswordControls};
const platform::DialogTemplate kAskPasswordDialog{149, u"Password", kAskPasswordControls};

}  // namespace qalt
