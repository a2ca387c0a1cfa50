/*
 * Lists the workbook's number formats of one category at a time and keeps state().number_format in
 * step with the list. A change of category, a new format and a deletion each rebuild the list
 * through FillNumberFormatList, while picking an item goes straight to ChooseFormat. Items carry
 * their index in the workbook's table, since their position in a list of one category does not
 * give it.
 */
#include "commands/format/number_page.h"

#include "app/application.h"
#include "commands/direct_change.h"
#include "commands/format/number_format_dialogs.h"
#include "engine/text/display_format.h"
#include "resources/dialogs/format_cells.h"
#include "resources/strings.h"

namespace qalt {
namespace {

using Control = NumberPageControl;

constexpr int kNumberCategory = 0;
constexpr int kDateTimeCategory = 1;

int FirstFormatOf(bool dates) {
  return dates ? builtin_format::ShortDate : builtin_format::General;
}

// How the list shows the workbook's format of that index.
std::u16string SampleOf(int index) {
  constexpr double kSampleNumber = 1000;
  constexpr double kSampleShare = 10;
  const NumberFormat& format = CurrentWorkbook().number_formats[index];
  // Tested by index, since another format of the General kind is listed as text.
  if (index == builtin_format::General) return std::u16string(LoadString(StringId::FormatGeneral));
  if (format.kind == NumberFormat::Kind::General) {
    return std::u16string(LoadString(StringId::FormatText));
  }
  if (format.kind == NumberFormat::Kind::DateTime) return DateTimeSample(format);

  // As a percentage 10 is 1000%, so both samples have four digits and can show a thousands
  // separator.
  const double sample = format.percent ? kSampleShare : kSampleNumber;
  return FormatValueForDisplay(CellValue::Number(sample), format) + u'/' +
         FormatValueForDisplay(CellValue::Number(-sample), format);
}

bool IsDateFormat(int index) {
  return CurrentWorkbook().number_formats[index].kind == NumberFormat::Kind::DateTime;
}

}  // namespace

FormatCellsNumberPageProc::FormatCellsNumberPageProc(FormatCellsState& state)
    : FormatCellsPageProc(kNumberPage, state) {}

bool FormatCellsNumberPageProc::IsDateFormatSelected() const {
  return IsDateFormat(state().number_format);
}

// Asks the category list, not the state. The two can disagree just after the user switches
// category, which OnSelectionChange settles.
bool FormatCellsNumberPageProc::ShowsDateFormats() const {
  return Selection(Control::Category) == kDateTimeCategory;
}

void FormatCellsNumberPageProc::Load() {
  AddStrings(Control::Category, StringId::FormatCategoryNumber, StringId::FormatCategoryDateTime);
  FillNumberFormatList(IsDateFormatSelected());
}

void FormatCellsNumberPageProc::FillNumberFormatList(bool dates) {
  Select(Control::Category, dates ? kDateTimeCategory : kNumberCategory);
  ClearItems(Control::Formats);
  for (int index = 0; index < CurrentWorkbook().number_formats.size(); ++index) {
    if (IsDateFormat(index) != dates) continue;
    const int item = AddItem(Control::Formats, SampleOf(index), index);
    if (index == state().number_format) Select(Control::Formats, item);
  }
  // Runs even when no item matched, so that the Delete button fits the current index.
  ChooseFormat(state().number_format);
}

void FormatCellsNumberPageProc::ChooseFormat(int index) {
  state().number_format = index;
  Enable(Control::Delete, CurrentWorkbook().IsUserNumberFormat(index));
}

void FormatCellsNumberPageProc::OnSelectionChange(platform::Id list) {
  if (list == Control::Formats) {
    if (const auto item = SelectedItem(list)) ChooseFormat(item->data);
    return;
  }
  const bool dates = ShowsDateFormats();
  // A mixed format stays mixed when only the category changes. Otherwise a format of the other
  // kind gives way to the first of the new category, such as General after a date.
  if (state().number_format != FormatCellsState::kMixed && IsDateFormatSelected() != dates) {
    state().number_format = FirstFormatOf(dates);
  }
  FillNumberFormatList(dates);
}

void FormatCellsNumberPageProc::OnCommand(platform::Id id) {
  if (id == Control::New) NewFormat();
  if (id == Control::Delete) DeleteFormat();
}

void FormatCellsNumberPageProc::NewFormat() {
  int& format = state().number_format;
  const bool accepted = ShowsDateFormats() ? DateTimeFormatDialogProc(format).Accepted()
                                           : NumberFormatDialogProc(format).Accepted();
  // The dialog has already written the new index through the reference; the refill shows that
  // format under its own category.
  if (accepted) FillNumberFormatList(IsDateFormatSelected());
}

void FormatCellsNumberPageProc::DeleteFormat() {
  if (!CurrentWorkbook().DeleteNumberFormat(state().number_format)) return;
  // The recorded steps name number formats by their indices, which have just moved.
  App().history.Clear();
  ShowDirectChange();

  state().number_format = FirstFormatOf(ShowsDateFormats());
  // Focus leaves the Delete button before the refill, which may disable it.
  SetFocus(Control::Formats);
  FillNumberFormatList(ShowsDateFormats());
}

}  // namespace qalt
