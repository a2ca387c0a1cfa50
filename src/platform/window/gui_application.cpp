// The connection to the display, and the size of the screen.
#include <QApplication>
#include <QIcon>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <thread>
#include <vector>

#include "platform/shared_library.h"
#include "platform/window/automation.h"
#include "platform/window/event_loop.h"
#include "platform/window/internal/fonts.h"
#include "platform/window/internal/program_icon.h"
#include "platform/window/internal/theme.h"

namespace qalt::platform {
namespace {

constexpr const char* kScaleVariable = "QT_SCALE_FACTOR";
constexpr const char* kDefaultScale = "2";
constexpr int kLeastScreenSide = 120;
constexpr int kLargestScreenSide = 4096;

std::optional<Size> forced_screen_size;

// Qt explains a failed connection at length, and then aborts.
void ReportConnectionFailure(QtMsgType type, const QMessageLogContext& /*context*/,
                             const QString& /*message*/) {
  if (type != QtFatalMsg) return;
  std::fputs("qalt: cannot connect to a display (set DISPLAY or WAYLAND_DISPLAY)\n", stderr);
  std::_Exit(EXIT_FAILURE);
}

// Reading the fonts' configuration is the longest step of the start, and needs no display.
void ReadFontConfiguration() {
  if (auto* init = SharedLibrary("libfontconfig.so.1").Find<int()>("FcInit")) init();
}

Size RequestedScreenSize() {
  const QList<QByteArray> sides = qgetenv("QALT_SCREEN").toLower().split('x');
  const auto is_side = [](const QByteArray& text) {
    return text.toInt() >= kLeastScreenSide && text.toInt() <= kLargestScreenSide;
  };
  if (sides.size() != 2 || !std::ranges::all_of(sides, is_side)) return kKeyboardScreen;
  return {sides[0].toInt(), sides[1].toInt()};
}

}  // namespace

// Qt keeps pointers into its command line.
struct GuiApplication::Host {
  QByteArrayList words{"qalt"};
  std::vector<char*> arguments;
  int argument_count = 0;
  std::optional<QApplication> application;
};

GuiApplication::GuiApplication(Display display) : host_(std::make_unique<Host>()) {
  if (display == Display::Offscreen) {
    host_->words << "-platform"
                 << "offscreen";
  } else if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
             !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
    host_->words << "-platform"
                 << "wayland;xcb";
  }
  for (QByteArray& word : host_->words) host_->arguments.push_back(word.data());
  host_->argument_count = static_cast<int>(host_->arguments.size());
  host_->arguments.push_back(nullptr);

  const bool sets_scale = qEnvironmentVariableIsEmpty(kScaleVariable);
  if (sets_scale) qputenv(kScaleVariable, kDefaultScale);
  QApplication::setDesktopSettingsAware(false);
  const QtMessageHandler usual_handler = qInstallMessageHandler(ReportConnectionFailure);
  std::thread font_reader(ReadFontConfiguration);
  host_->application.emplace(host_->argument_count, host_->arguments.data());
  font_reader.join();
  qInstallMessageHandler(usual_handler);
  // The programs that this one starts are not to be magnified.
  if (sets_scale) qunsetenv(kScaleVariable);

  QApplication::setQuitOnLastWindowClosed(false);
  // What the desktop entry says, so that docks group the window with its launcher.
  QApplication::setApplicationName(QStringLiteral("Qalt"));
  QApplication::setDesktopFileName(QStringLiteral("qalt"));
  QApplication::setWindowIcon(ProgramIcon());
  theme::Install();
}

GuiApplication::~GuiApplication() { HostFont::ForgetAll(); }

Size ScreenSize() {
  static const Size requested = RequestedScreenSize();
  return forced_screen_size.value_or(requested);
}

void automation::SetScreenSize(std::optional<Size> size) { forced_screen_size = size; }

}  // namespace qalt::platform
