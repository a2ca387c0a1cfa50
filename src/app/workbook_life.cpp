// Making, showing and closing the workbook, and switching between its sheets.
#include <algorithm>

#include "app/application.h"
#include "app/command_table.h"
#include "app/tabs/sheet_tab_bar.h"
#include "model/foundation/paths.h"
#include "platform/window/clipboard.h"

namespace qalt {
namespace {

constexpr int kNewWorkbookSheets = 3;

bool IsVisible(const std::unique_ptr<Sheet>& sheet) {
  return sheet->visibility == Visibility::Visible;
}

}  // namespace

// Closes the open workbook first, then fills the new one without touching the view.
// ResetViewForWorkbook has to follow before tabs, title and scroll bars match it.
void Application::CreateWorkbook(int sheet_count, FileType type) {
  CloseWorkbook();
  workbook_ = std::make_unique<Workbook>();
  workbook_->InitNew(sheet_count);
  workbook_->file_type = type;
  RunCommand(Command::LoadGlobalTasks);
}

void Application::CloseWorkbook() {
  if (!workbook_) return;
  // Comes first, while the cells that the clipboard may have to be rendered from still exist.
  platform::RenderClipboard();
  StopAutoSaveTimer();
  RemoveTaskMenuItems();
  HideInputHelpTip();
  tabs_->DeleteTabs();
  workbook_shown_ = false;
  selection_mode = false;
  pointing_.reset();

  history.Clear();
  workbook_.reset();
  pools_.Reset();
}

void Application::ResetViewForWorkbook() {
  FontTable& fonts = workbook_->fonts;
  // Repeats the last font until the default count is reached: with 2 fonts, the one at index 1 is
  // copied to index 2, and so on. An empty table is left alone, as it has no last font to copy.
  for (int count = fonts.size(); count > 0 && count < Workbook::kDefaultFontCount; ++count) {
    fonts.Add(fonts[count - 1]);
  }
  if (full_screen) {
    for (const std::unique_ptr<Sheet>& sheet : workbook_->sheets) ApplyFullScreenZoom(*sheet);
  }

  workbook_shown_ = true;
  RebuildSheetTabs();
  InsertTaskMenuItems();
  UpdateWindowTitle();
  PrepareColumnWidthCache(Measurer());
  SyncScrollBars();
  UpdateMenus();
  RelayoutView();
}

void Application::NewWorkbookCommand() {
  {
    // The error of a failed open is still to be shown, and must not starve the new workbook.
    const ErrorAttempt fresh_status;
    CreateWorkbook(kNewWorkbookSheets);
  }
  ResetViewForWorkbook();
}

void Application::UpdateWindowTitle() {
  window_->SetTitle(workbook_->IsUntitled() ? u"Qalt" : GetPathFileName(workbook_->file_name));
}

void Application::ApplyFullScreenZoom(Sheet& sheet) const {
  // Saved even when the setting is off, so that there is a zoom to go back to. Calling this again
  // before the zoom is restored would save the reduced one.
  sheet.zoom_to_restore = sheet.zoom;
  // Only ever reduces: with a full screen zoom of 80, a sheet at 100 goes to 80 and one at 50
  // stays there.
  if (settings.full_screen_zoom_on) sheet.zoom = std::min(sheet.zoom, settings.full_screen_zoom);
}

void Application::ActivateSheet(int index) {
  Sheet* sheet = workbook_->SheetAt(index);
  if (!sheet) return;
  workbook_->SetActiveSheet(*sheet);
  SyncScrollBars();
  SelectSheetTab(index);
  InvalidateView(Repaint::Full);
}

void Application::RebuildSheetTabs() {
  tabs_->RemoveAllTabs();
  for (const std::unique_ptr<Sheet>& sheet : workbook_->sheets) {
    // Hidden sheets are cleared too, so that none keeps a selection without a tab to show it.
    sheet->tab_selected = false;
    if (IsVisible(sheet)) tabs_->AddTab(*sheet);
  }
  SelectSheetTab(ActiveSheet().index);
}

void Application::SelectSheetTab(int sheet_index) {
  const auto* const sheets = workbook_->sheets.begin();
  // Tabs exist for visible sheets only, so a tab's number is the count of visible sheets before
  // it. If sheet 1 of 0, 1 and 2 is hidden, sheet 2 has tab 1.
  tabs_->SelectTab(static_cast<int>(std::count_if(sheets, sheets + sheet_index, IsVisible)));
}

void Application::OnSheetsChanged() {
  RebuildSheetTabs();
  ActivateSheet(ActiveSheet().index);
}

void Application::StartAutoSaveTimer(std::optional<std::chrono::milliseconds> period) {
  // With automatic saving off, even an explicit period starts no timer.
  if (!settings.auto_save) return;
  auto_save_timer_.Start(period.value_or(std::chrono::minutes(settings.auto_save_minutes)));
}

void Application::OnModifiedChanged(bool modified) {
  if (modified) {
    StartAutoSaveTimer();
  } else {
    StopAutoSaveTimer();
  }
}

}  // namespace qalt
