// One tab for each visible sheet. It also keeps the sheets' tab-selected flags.
#pragma once

#include <optional>
#include <vector>

#include "app/tabs/pane.h"

namespace qalt {

class Sheet;

// The tabs must be removed before their sheets are used again, once one of those is deleted.
class SheetTabBar final : public Pane {
 public:
  struct Tab {
    Sheet* sheet;
    int width = 60;  // Until it is measured.
  };
  enum class Place { AtEnd, BeforeActive };
  enum class OtherTabs { Keep, Clear };

  using Pane::Pane;

  int count() const { return static_cast<int>(tabs_.size()); }
  std::optional<int> active() const { return active_; }
  const Tab& GetTab(int index) const { return tabs_[index]; }

  // A tab that is appended becomes the only selected one.
  void AddTab(Sheet& sheet, Place place = Place::AtEnd);
  // For when the workbook goes, and there is nothing to paint. RemoveAllTabs also repaints the bar.
  void DeleteTabs();
  void RemoveAllTabs();
  // Makes it the active tab. Ignores an index that names none.
  void SelectTab(int index, OtherTabs others = OtherTabs::Clear);

 private:
  void Reset();
  void MeasureTab(int index);
  void EnsureVisible(int index);
  int LastVisibleTab() const;
  // From the first visible tab; negative for one before it.
  int OffsetOfTab(int index) const;
  std::optional<int> TabAtX(int x) const;
  void Paint(platform::DeviceContext& dc) const override;
  void DrawTab(platform::DeviceContext& dc, int index) const;

  std::vector<Tab> tabs_;
  std::optional<int> active_;
  int first_visible_ = 0;
};

}  // namespace qalt
