/*
 * Joins the frame, which is the host window, to the client screen that lies in it. Calls about the
 * client area, focus and tips are passed to the screen, while changes to the title or the soft
 * keys are stored there and then shown by refreshing the frame's bars.
 */
#include "platform/window/main_window.h"

#include <QWidget>

#include "platform/window/automation.h"
#include "platform/window/internal/client_screen.h"
#include "platform/window/internal/frame.h"

namespace qalt::platform {
namespace {

// Built on first use, so it can be set before any window exists.
std::function<void(std::u16string_view)>& TitleObserver() {
  static std::function<void(std::u16string_view)> observer;
  return observer;
}

}  // namespace

MainWindow::MainWindow(std::u16string_view title, Procedure procedure)
    : frame_(std::make_unique<Frame>(std::move(procedure))),
      screen_(std::make_unique<ClientScreen>()) {
  // The title is in place before the frame shows the screen. It bypasses SetTitle, so the observer
  // isn't told of it.
  screen_->SetTitle(title);
  frame_->Push(*screen_);
  frame_->Show();
}

// Defined here because destroying the two pointers needs the complete types, which the header just
// declares.
MainWindow::~MainWindow() = default;

void MainWindow::SetTitle(std::u16string_view title) {
  // An unchanged title costs no repaint and isn't reported to the observer.
  if (screen_->Title() == title) return;
  if (TitleObserver()) TitleObserver()(title);
  screen_->SetTitle(title);
  frame_->RefreshBars();
  // Paints immediately instead of waiting for the event loop, which long work may hold up.
  frame_->widget().repaint();
}

Rect MainWindow::ClientRect() const { return screen_->area(); }

void MainWindow::SetSoftKeys(SoftKeyBar bar) {
  soft_keys() = std::move(bar);
  frame_->RefreshBars();
}

SoftKeyBar& MainWindow::soft_keys() { return *screen_->SoftKeys(); }

void MainWindow::Invalidate() { Invalidate(ClientRect()); }
void MainWindow::Invalidate(const Rect& rect) { screen_->Invalidate(rect); }
bool MainWindow::HasInvalidArea() const { return screen_->HasInvalidArea(); }
void MainWindow::Update() { screen_->Settle(); }
void MainWindow::Scroll(const Rect& rect, int dx, int dy) { screen_->Scroll(rect, dx, dy); }
void MainWindow::SetFocus() { screen_->SetFocus(nullptr); }

Size MainWindow::TipSize(std::u16string_view text, const LogFont& font, int max_width) {
  return ClientScreen::TipSize(text, font, max_width);
}

void MainWindow::ShowTip(std::u16string_view text, const LogFont& font, const Rect& rect) {
  screen_->ShowTip(text, font, rect);
}

void MainWindow::HideTip() { screen_->HideTip(); }

void automation::SetTitleObserver(std::function<void(std::u16string_view)> observer) {
  TitleObserver() = std::move(observer);
}

}  // namespace qalt::platform
