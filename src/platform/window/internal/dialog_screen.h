// Runs one dialog, or several as the pages of a property sheet.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/window/internal/form.h"
#include "platform/window/internal/screen.h"

namespace qalt::platform {

// The base ControlListener is private because only the forms report through it. What their
// controls report is passed on to the page that is showing.
class DialogScreen final : public Screen, private ControlListener {
 public:
  // With a sheet's caption the pages get tabs. Without one there is just one page.
  DialogScreen(std::span<Dialog* const> pages, std::optional<std::u16string> sheet_caption);
  // Writes to every page, so the dialogs must still exist when the screen is destroyed.
  ~DialogScreen() override;

  Id Run(int start_page);
  // With kOk a sheet first applies its pages, and stays open if one of them refuses.
  void End(Id result);
  void PressLeftSoftKey();
  Rect FormBounds();

  std::optional<std::u16string> Title() const override;
  SoftKeyBar* SoftKeys() override { return &form().soft_keys; }
  // A floating dialog paints only its own panel, so what lies behind has to be drawn as well.
  bool IsOpaque() const override { return !IsFloating(); }
  bool HandleKey(const KeyPress& press) override;
  void HandleCommand(Id id) override;
  void TakeFocus() override;
  bool Settle() override;
  void Describe(automation::WindowDescription& description) override;

 private:
  Dialog& page() const { return *pages_[current_]; }
  // Valid only once ShowPage has built the form of the current page, which Run does before the
  // modal loop starts.
  Form& form() const { return *forms_[current_]; }
  bool IsSheet() const { return sheet_caption_.has_value(); }
  bool IsFloating() const { return page().layout_.style == DialogStyle::Floating; }
  int page_count() const { return static_cast<int>(pages_.size()); }

  void ShowPage(int index);
  void TurnTo(int index, bool focus_tabs);
  bool ApplyPages();
  void MoveFocus(int direction);
  void EndLabelEdit();
  std::vector<Rect> TabRects() const;
  void PaintTabs(QPainter& painter) const;

  void Paint(QPainter& painter) override;
  void OnPress(Point point) override;

  void OnClick(Id button) override;
  void OnSelectionChange(Id list) override;
  void OnActivate(Id list) override { page().OnActivate(list); }
  void OnLabelEdited(Id list, int index, std::u16string_view text) override {
    page().OnLabelEdited(list, index, text);
  }
  void OnDraw(DeviceContext& dc, const Rect& bounds, std::optional<Point> tap) override {
    page().OnDraw(dc, bounds, tap);
  }

  // Not owned: both the array and the dialogs in it belong to the caller.
  std::span<Dialog* const> pages_;
  std::optional<std::u16string> sheet_caption_;
  std::vector<std::unique_ptr<Form>> forms_;  // Null for a page that has not been shown.
  int current_ = 0;
  // Stands unless End stores another, so a screen closed in any other way counts as cancelled.
  Id result_ = kCancel;
};

}  // namespace qalt::platform
