// The one application object: the main window with its menus, the view of the active sheet, the
// cell editor, the settings, the undo history and the open workbook.
#pragma once

#include <array>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/entry/formula_bar.h"
#include "app/settings.h"
#include "app/view/view_layout.h"
#include "engine/undo_history.h"
#include "model/user_interface.h"
#include "model/workbook.h"
#include "platform/window/event_loop.h"
#include "resources/commands.h"
#include "resources/menu_bars.h"

namespace qalt {

enum class FillDirection;
class SheetTabBar;
class TabSplitter;
struct CellText;
struct PaintedRow;
struct ViewPane;

inline constexpr std::string_view kWindowClassName = "Qalt Application";
inline constexpr std::string_view kNativeClipboardFormat = "CF_QALT";
inline constexpr platform::Id kAutoSaveTimer = 2345;

// How a move changes the selection. With Extend the active cell stays where it is.
enum class SelectionKind {
  Cell = 0,
  Extend = 1,
  Rows = 2,
  ExtendRows = 3,
  Columns = 4,
  ExtendColumns = 5,
  Sheet = 6,
  ExtendSheet = 7,
};

// Whether a cell that is scrolled in at the far edge comes wholly into view, or only begins to.
enum class Margin { No, Yes };

// Needs the platform's GuiApplication. Each group of members names the file that defines it.
class Application final : public UserInterface {
 public:
  Application();
  ~Application() override;

  // ---- Start and end (application.cpp)

  // Shows the window with a new workbook. The file, unless its path is empty, is opened as soon as
  // the event loop runs.
  void InitInstance(std::u16string_view path = {});
  // Saves the settings, closes the workbook without asking and ends the event loop.
  void ExitApplication();

  platform::MainWindow& window() { return *window_; }
  SheetTabBar& tabs() { return *tabs_; }
  bool has_keyboard() const { return has_keyboard_; }  // Else a telephone's keypad.
  // False while the workbook is being replaced, and after the exit.
  bool workbook_shown() const { return workbook_shown_; }

  // The one T of this run, in which a command keeps what its dialog shows next time.
  template <typename T>
  T& Remembered() {
    static char key;
    std::shared_ptr<void>& slot = remembered_[&key];
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }

  platform::Answer ShowMessage(const platform::Message& message) override;
  std::optional<std::u16string> AskWorkbookPassword(uint32_t check_value) override;
  bool TakeBreakRequest() override { return platform::TakePendingTap(); }
  platform::TextMeasurer& Measurer() override { return platform::ScreenMeasurer(); }
  const StringArray& CustomLists() const override { return settings.custom_lists; }
  std::optional<int> FullScreenZoom() const override;

  // ---- Settings (settings.cpp). A stored value that makes no sense leaves the default.

  void LoadSettings();
  void SaveSettings() const;

  // ---- The workbook and its sheets (workbook_life.cpp)

  // Replaces the workbook, on a fresh heap. A reader wants one of no sheets. The view is blank
  // until ResetViewForWorkbook.
  void CreateWorkbook(int sheet_count, FileType type = FileType::Native);
  void CloseWorkbook();
  // Shows the workbook once it is complete: its tabs, its task menu, its title and its active
  // sheet.
  void ResetViewForWorkbook();
  // Replaces the workbook by an empty one, without asking, and shows that.
  void NewWorkbookCommand();
  void UpdateWindowTitle();
  // Lowers the sheet's zoom as full screen asks, and keeps the one to restore.
  void ApplyFullScreenZoom(Sheet& sheet) const;

  void ActivateSheet(int index) override;
  void RebuildSheetTabs();
  void SelectSheetTab(int sheet_index);
  void OnSheetsChanged() override;

  // Does nothing while auto-save is off. The period is that of the settings unless one is given.
  void StartAutoSaveTimer(std::optional<std::chrono::milliseconds> period = std::nullopt);
  void StopAutoSaveTimer() { auto_save_timer_.Stop(); }
  void OnModifiedChanged(bool modified) override;

  // ---- Events (window_proc.cpp)

  void WindowProc(const platform::WindowEvent& event);
  // What follows everything that the user does: updates the menus, shows a pending error, and
  // opens a file that had to wait for the editor.
  void FinishEvent();

  // ---- Menus (menus.cpp)

  void CreateMenuBar(MenuBarId bar);
  void UpdateMenus();
  // Puts the path first in the list and the menu, and saves the settings.
  void AddRecentFile(std::u16string_view path);
  // Inserting replaces whatever items there were.
  void InsertTaskMenuItems();
  void RemoveTaskMenuItems();

  // ---- Geometry (view/geometry.cpp). The frozen lines are shown first, then the scrolling ones.

  const ViewLayout& layout() const { return layout_; }
  bool ShowsHeaders() const { return ActiveSheet().show_headers && !full_screen; }
  int ScaleWidthByZoom(int pixels) const { return pixels * ActiveSheet().zoom / kNormalZoom; }
  int ScaleHeightByZoom(int pixels) const { return ScaleWidthByZoom(pixels); }
  // Where the line starts. One that is scrolled away behind frozen lines starts where those end,
  // and one far outside the view somewhere outside it.
  int StartOfLine(Axis axis, int line) const;
  int XOfColumn(int column) const { return StartOfLine(Axis::Columns, column); }
  int YOfRow(int row) const { return StartOfLine(Axis::Rows, row); }
  platform::Point PointOfCell(CellPosition at) const {
    return {XOfColumn(at.column), YOfRow(at.row)};
  }
  // With `first` as the first scrolling line. One that only begins to show counts.
  int LinesPerPage(Axis axis, int first) const;
  int ColumnsPerPage(int first) const { return LinesPerPage(Axis::Columns, first); }
  int RowsPerPage(int first) const { return LinesPerPage(Axis::Rows, first); }
  int LastVisibleColumn() const { return LastVisibleLine(Axis::Columns); }
  int LastVisibleRow() const { return LastVisibleLine(Axis::Rows); }
  // The first scrolling cell, and the scrolling pane's cells; the same from the first frozen cell.
  CellPosition TopLeftCell() const;
  CellRange VisibleRange() const;
  CellRange VisibleRangeWithFrozen() const;
  std::vector<ShownLine> ShownLines(Axis axis) const;
  // Without its last gridlines, and cut off just outside the cells area. Nothing when out of view.
  std::optional<platform::Rect> RangeToClippedPixels(const CellRange& range) const;
  std::optional<platform::Rect> SelectionRectPixels() const {
    return RangeToClippedPixels(ActiveSheet().selection.range);
  }
  std::optional<platform::Rect> PreviousSelectionRectPixels() const {
    return RangeToClippedPixels(ActiveSheet().previous_selection.range);
  }

  // Nothing for an index outside the workbook's palette.
  static std::optional<platform::Color> PaletteColor(int index) {
    return CurrentWorkbook().palette.ColorAt(index);
  }

  // ---- Refreshing and scrolling (view/refresh.cpp, view/scrolling.cpp)

  void BeginUpdate() override { ++redraw_lock_; }
  void EndUpdate() override;
  int redraw_locks() const { return redraw_lock_; }
  void InvalidateView(Repaint what) override;
  void InvalidateViewNow(Repaint what) override;
  // For when the window's size, the formula bar or full screen has changed.
  void RelayoutView();

  void SetTopLeftCell(CellPosition at);
  void ScrollCellIntoView(CellPosition at, Margin margin);
  void SyncScrollBars();
  const PerAxis<ScrollBar>& scroll_bars() const { return scroll_bars_; }

  // ---- Selection and keys (view/selecting.cpp, view/keys.cpp)

  // The range being pointed at while pointing, else the active sheet's selection.
  Selection& CurrentSelection();
  void SelectRange(const CellRange& range) override;
  void MoveActiveCell(CellPosition to, SelectionKind kind, Margin margin = Margin::No);
  void SelectByKind(CellPosition target, SelectionKind kind, Margin margin = Margin::No);
  void SelectAllCells() { SelectByKind({}, SelectionKind::Sheet); }
  void CollapseSelection() { SelectByKind(CurrentSelection().active_cell, SelectionKind::Cell); }
  void OnKeyDown(const platform::KeyPress& press);
  // Moves the active cell as the settings ask after an entry.
  void MoveAfterEntry();

  // ---- Cell entry (entry/cell_entry.cpp)

  // Opens the editor with the text, unless it is open. The caller checks protection.
  void BeginCellEdit(std::u16string_view text);
  bool pointing() const { return pointing_.has_value(); }
  // Tells whether pointing is on, which it can be only where the formula may take a reference.
  bool EnterPointingMode();
  void LeavePointingMode();
  // Store the text as typed input, in one undoable step. False when the cell's rule refuses it, or
  // with the error pending when it does not compile.
  bool CommitTextToActiveCell(std::u16string_view text);
  bool StoreTypedText(CellPosition at, std::u16string_view text, CellFormat format);
  // The same for the editor's text, which is not stored again when it is the cell's own.
  bool CommitChangedText(std::u16string_view text);

  // Continues the selection from its first cell, in one undoable step: as a series if the first two
  // cells show a step, else as copies that go on through custom lists. Defined in commands/.
  void AutoFill(FillDirection direction);

  // ---- What the commands share

  Settings settings;
  UndoHistory history;
  FormulaBar editor;
  bool selection_mode = false;  // The arrow keys extend the selection.
  bool full_screen = false;
  bool task_running = false;
  bool selection_moved_by_task = false;  // So that the entry that started it does not move on.

 private:
  friend Application& App();
  static inline Application* current_ = nullptr;

  struct Pointing {
    int edited_sheet;
    CellPosition top_left;  // Of that sheet, when pointing began.
    Selection selection;
    Selection previous_selection;  // At the last paint.
  };

  // application.cpp
  void CreateMainWindow();

  // window_proc.cpp
  void OnKey(const platform::KeyPress& press);
  void OnCommand(Command id);
  void OnEditorCommand(Command id);
  void OnClose();

  // menus.cpp
  platform::MenuItem& GetMainMenuPopup() { return window_->soft_keys().right; }
  void EnableCommandList(bool is_protected);
  void UpdatePasteItems();
  void InsertRecentFileMenuItems();
  void RemoveRecentFileMenuItems();

  // view/geometry.cpp
  void LayoutView();
  int LinePixels(Axis axis, int line) const;
  // Of the lines from `first` to before `end`. The walk stops once it has passed the limit.
  int LengthOfLines(Axis axis, int first, int end, int limit = INT_MAX) const;
  int WidthOfColumns(int first, int end) const { return LengthOfLines(Axis::Columns, first, end); }
  int HeightOfRows(int first, int end) const { return LengthOfLines(Axis::Rows, first, end); }
  int FrozenLength(Axis axis) const;
  // As long as they would be with `first_scrolling` as the first scrolling line.
  int FrozenLength(Axis axis, int first_scrolling) const;
  int LastVisibleLine(Axis axis) const;
  CellRange FrozenPaneRange(PerAxis<bool> frozen) const;
  CellRange FrozenCornerPaneRange() const { return FrozenPaneRange({true, true}); }
  CellRange FrozenRowsPaneRange() const { return FrozenPaneRange({.rows = true}); }
  CellRange FrozenColumnsPaneRange() const { return FrozenPaneRange({.columns = true}); }
  // Where the pane would show the range, were it large enough.
  platform::Rect RangeToPixels(const CellRange& range, const ViewPane& pane) const;

  // view/refresh.cpp, view/scrolling.cpp
  void AddRepaintFlags(Repaint what);
  void RefreshView();
  void RepaintNow(const platform::Rect& area);
  void RepaintSelectionChange();
  bool ScrollPixels();
  void ScrollTo(CellPosition top_left);
  int FirstLineToShow(Axis axis, int line, Margin margin) const;
  // Whether the line would show enough of itself, with `first` as the first scrolling line.
  bool ShowsLine(Axis axis, int line, int first, Margin margin) const;
  void SyncHorizontalScrollBar(int position);
  void SyncVerticalScrollBar(int position, bool force);

  // view/selecting.cpp, view/keys.cpp
  void SetSelection(CellPosition fixed, CellPosition moving, SelectionKind kind, Margin margin);
  std::optional<platform::KeyPress> TranslateKeypadKey(const platform::KeyPress& press);
  SelectionKind KindOfMove();
  std::optional<CellPosition> TargetOfKey(const platform::KeyPress& press);

  // entry/cell_entry.cpp
  void OnEnterChar();
  void EditActiveCell();
  bool OpenEditorForTyping();
  platform::Rect CellEditorRect() const;
  void UpdateEditorAndFormulaBar();

  // paint/sheet_view.cpp, paint/headers.cpp
  void PaintSheetView(platform::DeviceContext& dc, const platform::Rect& area);
  void PrepareColumnWidthCache(platform::TextMeasurer& measurer);
  void PaintCellPanes(platform::DeviceContext& dc, const platform::Rect& area);
  void PaintCornerBox(platform::DeviceContext& dc) const;
  void PaintHeaders(platform::DeviceContext& dc, Axis axis, const platform::Rect& area) const;
  void PaintColumnHeaders(platform::DeviceContext& dc, const platform::Rect& area) const;
  void PaintRowHeaders(platform::DeviceContext& dc, const platform::Rect& area) const;

  // paint/cells.cpp, paint/cell_text.cpp
  void PaintPane(platform::DeviceContext& dc, const ViewPane& pane, const platform::Rect& area);
  void PaintCellBackground(platform::DeviceContext& dc, const PaintedRow& row) const;
  void PaintRowTexts(platform::DeviceContext& dc, PaintedRow& row);
  void PaintRowDecorations(platform::DeviceContext& dc, const PaintedRow& row) const;
  void PaintMergedArea(platform::DeviceContext& dc, const CellRange& merged, const ViewPane& pane,
                       const CellRange& painted);
  // `row` is null for a merged area, whose text stays inside it.
  void PaintCellText(platform::DeviceContext& dc, const CellText& cell, PaintedRow* row);
  bool CellBlocksOverflow(CellPosition at) const;
  platform::Rect OverflowRect(const CellText& cell, PaintedRow& row, int left, int right) const;
  platform::Rect CenterAcrossRect(const CellText& cell, PaintedRow& row) const;
  static void PaintRectEdge(platform::DeviceContext& dc, const platform::Rect& rect, Edge edge);

  // paint/selection_marks.cpp. All of these invert, so that drawing twice takes the mark away.
  void DrawSelectionMarks(platform::DeviceContext& dc);
  void DrawSelectionChange(platform::DeviceContext& dc) const;
  static void DrawSelectionFrame(platform::DeviceContext& dc,
                                 const std::optional<platform::Rect>& rect);
  void DrawSelectionHighlight(platform::DeviceContext& dc, const Selection& selection) const;
  void DrawPointingMarquee(platform::DeviceContext& dc, const Selection& selection) const;
  static void DrawMarqueeFrame(platform::DeviceContext& dc, const platform::Rect& rect);
  void InvertRangeInterior(platform::DeviceContext& dc, const CellRange& range) const;
  void ExcludeRangeFromClip(platform::DeviceContext& dc, const CellRange& range) const;

  // paint/validation_marks.cpp
  std::optional<platform::Rect> DropDownButtonRect() const;
  void PaintDropDownButton(platform::DeviceContext& dc);
  void EraseDropDownButton();
  void ShowInputHelpTip();
  void HideInputHelpTip() { window_->HideTip(); }

  DocumentPools pools_;
  std::unique_ptr<Workbook> workbook_;  // Null only while it is replaced, and after the exit.
  bool workbook_shown_ = false;

  std::unique_ptr<platform::MainWindow> window_;
  std::unique_ptr<SheetTabBar> tabs_;
  std::unique_ptr<TabSplitter> tab_splitter_;
  platform::Timer auto_save_timer_;
  bool has_keyboard_ = false;
  std::vector<std::u16string> waiting_paths_;

  ViewLayout layout_;
  PerAxis<ScrollBar> scroll_bars_{.rows = {.maximum = 100}, .columns = {.maximum = 20}};
  int redraw_lock_ = 0;
  std::optional<Pointing> pointing_;

  std::array<int, kColumnCount> column_widths_{};   // Zoomed, as of the last paint.
  PerAxis<int> painted_frozen_lengths_;             // As of the last paint.
  std::optional<int> cached_text_font_;             // The one selected while a pane is painted.
  std::optional<platform::Rect> drop_down_button_;  // Where it was painted.

  std::map<const void*, std::shared_ptr<void>> remembered_;
};

inline Application& App() { return *Application::current_; }

}  // namespace qalt
