/*
 * Describes the dialogs for sizes, sorting, series, cells, groups and pasting as constant tables
 * of controls. Most tables belong to one template, but the choice between rows and columns is
 * written once and used by four. Those dialogs therefore change together when that table does.
 */
#include "resources/dialogs/edit.h"

namespace qalt {
namespace {

using namespace platform::controls;
using platform::ControlTemplate;

constexpr int kMaxSizeLength = 14;
constexpr int kMaxSeriesValueLength = 19;

// The field has no label, so the title of the dialog alone says what the number measures.
constexpr ControlTemplate kRowColumnSizeControls[] = {
    NumberEdit(RowColumnSizeControl::Size, kMaxSizeLength)};

// Three keys, each followed by its own order in a Beside entry. A key and its order must stay next
// to each other.
constexpr ControlTemplate kSortControls[] = {
    Label(u"1.by:"),
    Spinner(SortControl::FirstKey),
    Beside(Spinner(SortControl::FirstOrder)),
    Label(u"2.by:"),
    Spinner(SortControl::SecondKey),
    Beside(Spinner(SortControl::SecondOrder)),
    Label(u"3.by:"),
    Spinner(SortControl::ThirdKey),
    Beside(Spinner(SortControl::ThirdOrder)),
    CheckBox(SortControl::HeaderRow, u"Header row"),
    CheckBox(SortControl::CaseSensitive, u"Case sensitive"),
    CheckBox(SortControl::SortRows, u"Sort rows"),
};

// Step and Stop have the same limit of 19 characters, so a stop value can be typed as fully as a
// step.
constexpr ControlTemplate kSeriesControls[] = {
    Label(u"Fill:"),
    Spinner(SeriesControl::Direction),
    Label(u"Type:"),
    Spinner(SeriesControl::Type),
    Label(u"Date unit:", SeriesControl::DateUnitLabel),
    Spinner(SeriesControl::DateUnit),
    Label(u"Step value:", SeriesControl::StepLabel),
    NumberEdit(SeriesControl::Step, kMaxSeriesValueLength),
    Label(u"Stop value:", SeriesControl::StopLabel),
    NumberEdit(SeriesControl::Stop, kMaxSeriesValueLength),
};

constexpr ControlTemplate kAxisControls[] = {
    Radio(AxisControl::Rows, u"Rows"),
    Radio(AxisControl::Columns, u"Columns"),
};

// These are check boxes and not radio buttons, so several can be on at once.
constexpr ControlTemplate kPasteSpecialControls[] = {
    CheckBox(PasteSpecialControl::Contents, u"Contents"),
    CheckBox(PasteSpecialControl::Formats, u"Formats"),
    CheckBox(PasteSpecialControl::Validation, u"Validation"),
    CheckBox(PasteSpecialControl::OnlyResults, u"Only results of formulas"),
    CheckBox(PasteSpecialControl::SkipEmptyCells, u"Skip empty cells"),
};

}  // namespace

const platform::DialogTemplate kRowColumnSizeDialog{146, u"Column width", kRowColumnSizeControls};
const platform::DialogTemplate kSortDialog{124, u"Sort", kSortControls};
const platform::DialogTemplate kSeriesDialog{147, u"Series", kSeriesControls};
const platform::DialogTemplate kDeleteCellsDialog{141, u"Delete Cells", kAxisControls};
const platform::DialogTemplate kInsertCellsDialog{142, u"Insert Cells", kAxisControls};
// Group and Ungroup share the number 167 as well as the table, so only the title tells them apart.
// Delete and Insert have numbers of their own.
const platform::DialogTemplate kGroupDialog{167, u"Group", kAxisControls};
const platform::DialogTemplate kUngroupDialog{167, u"UnGroup", kAxisControls};
const platform::DialogTemplate kPasteSpecialDialog{154, u"Paste Special", kPasteSpecialControls};

}  // namespace qalt
