// From the active sheet's repaint flags to the least painting that brings the window up to date.
#include "app/active_cell.h"
#include "app/application.h"
#include "app/view/view_pane.h"

namespace qalt {

void Application::EndUpdate() {
  if (redraw_lock_ > 0 && --redraw_lock_ == 0) RefreshView();
}

void Application::AddRepaintFlags(Repaint what) {
  if (workbook_shown_) ActiveSheet().repaint = ActiveSheet().repaint | what;
}

void Application::InvalidateView(Repaint what) {
  AddRepaintFlags(what);
  if (redraw_lock_ == 0) RefreshView();
}

void Application::InvalidateViewNow(Repaint what) {
  AddRepaintFlags(what);
  RefreshView();
}

void Application::RelayoutView() {
  if (!workbook_shown_) return;
  LayoutView();
  AddRepaintFlags(Repaint::Full);
  window_->Invalidate();
  UpdateEditorAndFormulaBar();
}

void Application::RefreshView() {
  if (!workbook_shown_) return;
  if (window_->HasInvalidArea()) AddRepaintFlags(Repaint::Full);
  // Frozen lines cut short for the old first lines or active cell may be cut elsewhere now.
  for (const Axis axis : kBothAxes) {
    if (FrozenLength(axis) != painted_frozen_lengths_[axis]) AddRepaintFlags(Repaint::Full);
  }

  // Either short cut starts from a picture that is right in every other respect.
  const Repaint flags = ActiveSheet().repaint;
  if (flags == Repaint::Selection) {
    RepaintSelectionChange();
  } else if (flags != Repaint::Scrolled || !ScrollPixels()) {
    AddRepaintFlags(Repaint::Full);
    RepaintNow(window_->ClientRect());
  }
  UpdateEditorAndFormulaBar();
}

void Application::RepaintNow(const platform::Rect& area) {
  if (IsRectEmpty(area)) return;
  window_->Invalidate(area);
  window_->Update();
}

void Application::RepaintSelectionChange() {
  const Selection& painted =
      pointing_ ? pointing_->previous_selection : ActiveSheet().previous_selection;
  if (painted == CurrentSelection()) {
    ActiveSheet().repaint = Repaint::None;
    return;
  }
  RepaintNow(layout_.cells_area);
  // The button covers cells, so unlike the other marks it cannot be inverted away.
  EraseDropDownButton();
  if (const std::optional<platform::Rect> button = DropDownButtonRect()) RepaintNow(*button);
}

// False when the pixels that are on the screen are of no use.
bool Application::ScrollPixels() {
  const PerAxis<AxisView>& views = ActiveSheet().view;
  const auto has_moved = [&](Axis axis) {
    return views[axis].first_painted != FirstScrollingLine(views[axis]);
  };
  if (has_moved(Axis::Rows) == has_moved(Axis::Columns) || ActiveCellHasDropDown()) return false;

  const Axis axis = has_moved(Axis::Rows) ? Axis::Rows : Axis::Columns;
  const int from = views[axis].first_painted;
  const int to = FirstScrollingLine(views[axis]);
  const int start = Start(layout_.cells_area, axis) + FrozenLength(axis);
  const int end = End(layout_.cells_area, axis);
  const int back = LengthOfLines(axis, to, from, end - start);
  const int forward = LengthOfLines(axis, from, to, end - start);
  if (back + forward >= end - start) return false;

  const platform::Rect lines = layout_.view_area;
  const int shift = back - forward;
  window_->Scroll(WithSpan(lines, axis, start, end), axis == Axis::Columns ? shift : 0,
                  axis == Axis::Rows ? shift : 0);

  // The selection's marks are cut off at both ends of the pane, so both are painted afresh: first
  // the end that the scroll has left invalid.
  const platform::Rect head =
      WithSpan(lines, axis, start - kEdgeAllowance, start + back + kEdgeAllowance);
  const platform::Rect tail = WithSpan(lines, axis, end - forward - kEdgeAllowance, end);
  RepaintNow(shift > 0 ? head : tail);
  RepaintNow(shift > 0 ? tail : head);
  RepaintNow(layout_.outline_bar[axis]);
  return true;
}

}  // namespace qalt
