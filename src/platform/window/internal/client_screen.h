// The main window's client area: the lowest screen, which the program paints itself.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/window/internal/screen.h"
#include "platform/window/internal/surface.h"

namespace qalt::platform {

class ClientScreen final : public Screen {
 public:
  // The client area of the main window.
  static ClientScreen& Get();

  ClientScreen();
  ~ClientScreen() override;

  void SetTitle(std::u16string_view title) { title_ = title; }
  const Surface& surface() const { return surface_; }

  void Invalidate(const Rect& rect);
  bool HasInvalidArea() const;
  void Scroll(const Rect& rect, int dx, int dy);

  void ShowTip(std::u16string_view text, const LogFont& font, const Rect& rect);
  void HideTip();
  static Size TipSize(std::u16string_view text, const LogFont& font, int max_width);

  // Gives the keys to a field inside the area, or with null to the area itself.
  void SetFocus(QWidget* field, std::function<void(const KeyPress&)> handle_key = {});
  QWidget* focused_field() const { return focused_field_; }

  std::optional<std::u16string> Title() const override { return title_; }
  SoftKeyBar* SoftKeys() override { return &soft_keys_; }
  void PrepareMenus() override;
  bool HandleKey(const KeyPress& press) override;
  void HandleCommand(Id id) override;
  void HandleClose() override;
  void TakeFocus() override;
  bool Settle() override;
  void Describe(automation::WindowDescription& description) override;

 private:
  struct Tip {
    std::u16string text;
    LogFont font;
    Rect rect;
  };

  void Paint(QPainter& painter) override;
  void OnInputMethod(const QInputMethodEvent& event) override;

  std::u16string title_;
  SoftKeyBar soft_keys_;
  Surface surface_;
  Rect invalid_;
  bool painting_ = false;
  std::optional<Tip> tip_;
  QWidget* focused_field_ = nullptr;
  std::function<void(const KeyPress&)> handle_field_key_;
};

}  // namespace qalt::platform
