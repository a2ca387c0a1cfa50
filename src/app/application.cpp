/*
 * Starts the application, shows its main window and shuts it down, and answers the model's
 * requests for messages and passwords. The constructor makes the object reachable through App(),
 * and InitInstance then builds the window, its settings and an empty workbook. A file to open
 * waits for the event loop.
 */
#include "app/application.h"

#include "app/command_table.h"
#include "app/tabs/sheet_tab_bar.h"
#include "model/foundation/locale_settings.h"
#include "model/foundation/paths.h"
#include "model/operations/sort_settings.h"
#include "platform/file.h"
#include "platform/window/message_box.h"

namespace qalt {
namespace {

void MainWindowProc(const platform::WindowEvent& event) { App().WindowProc(event); }

void MainWindowTimerProc() {
  // The timer calls this outside FinishEvent, so an error of the save is reported here.
  RunCommand(Command::AutoSave);
  ErrorStatus::Report();
}

}  // namespace

Application::Application() : auto_save_timer_(kAutoSaveTimer, MainWindowTimerProc) {
  // App() dereferences this pointer unchecked, so it is set first and cleared last, after the
  // workbook and the editor are gone.
  current_ = this;
  CurrentLocale().Load();
  ErrorStatus::Clear();
  CurrentSortSettings().Reset();
}

Application::~Application() {
  // After ExitApplication this is the second call, so closing must also work when no workbook is
  // open.
  CloseWorkbook();
  editor.Destroy();
  current_ = nullptr;
}

void Application::InitInstance(std::u16string_view path) {
  // Comes first because it loads the settings, which hold the recent files read below.
  CreateMainWindow();
  // A save that was killed leaves its temporary file beside the file that it saved.
  for (int index = 0;
       const std::optional<std::u16string> recent = settings.recent_files.GetRecentFile(index);
       ++index) {
    platform::RemoveLeftoverReplacements(GetParentFolder(*recent));
  }
  if (path.empty()) return;
  // The call runs later, when the caller's path may be gone, so it keeps its own copy.
  platform::PostCall([path = std::u16string(path)] {
    RunCommand(Command::OpenPath, {.text = path});
    App().FinishEvent();
  });
}

void Application::CreateMainWindow() {
  has_keyboard_ = platform::ScreenSize() == platform::kKeyboardScreen;
  window_ = std::make_unique<platform::MainWindow>(u"Qalt", MainWindowProc);
  tabs_ = std::make_unique<SheetTabBar>(*window_);
  tab_splitter_ = std::make_unique<TabSplitter>(*window_);
  // A window 240 pixels wide puts the splitter at 161, with no width yet.
  const int splitter_left = RectWidth(window_->ClientRect()) * 2 / 3 + 1;
  tab_splitter_->bounds = {.left = splitter_left, .right = splitter_left};

  // The settings come before the editor, which is created only if shown, and the workbook comes
  // last, as showing it needs the tabs and the menu.
  LoadSettings();
  CreateMenuBar(MenuBarId::SheetView);
  editor.CreateIfShown();
  NewWorkbookCommand();
}

void Application::ExitApplication() {
  SaveSettings();
  CloseWorkbook();
  platform::Quit();
}

platform::Answer Application::ShowMessage(const platform::Message& message) {
  return platform::ShowMessageBox(message);
}

std::optional<std::u16string> Application::AskWorkbookPassword(uint32_t check_value) {
  // The call carries data both ways: the check value goes in as its number and the password comes
  // back as its text. No result counts as a refusal.
  CommandCall call{.number = check_value};
  if (!RunCommand(Command::AskPassword, call).value_or(false)) return std::nullopt;
  return std::move(call.text);
}

std::optional<int> Application::FullScreenZoom() const {
  return full_screen ? std::optional(settings.full_screen_zoom) : std::nullopt;
}

}  // namespace qalt
