// The id of every command of the main window. A dialog's own commands are among its control ids.
#pragma once

namespace qalt {

enum class Command {
  // The soft keys.
  CancelEdit = 2,
  Menu = 40146,
  SelectMenu = 40181,

  // Select.
  SelectCells = 40177,
  SelectRows = 40182,
  SelectColumns = 40183,
  SelectAll = 40109,
  Sheets = 40015,

  // File.
  New = 40001,
  Open = 102,
  Save = 40127,
  SaveAs = 103,
  NoRecentFiles = 40104,
  FirstRecentFile = 5341,
  LastRecentFile = 5344,
  Password = 40128,
  Close = 40024,

  // Edit.
  Undo = 40006,
  Redo = 40007,
  Cut = 40008,
  Copy = 40009,
  Paste = 40010,
  PasteSpecial = 40050,
  ClearAll = 40035,
  ClearContents = 40036,
  ClearFormat = 40037,
  ClearValidation = 40141,
  FillRight = 40028,
  FillDown = 40029,
  FillSeries = 40048,
  InsertCells = 40044,
  DeleteCells = 40011,

  // Zoom.
  Zoom70 = 40038,
  Zoom80 = 40045,
  Zoom90 = 40046,
  Zoom100 = 40039,
  Zoom125 = 40208,
  Zoom150 = 40134,
  CustomZoom = 40041,
  FullScreen = 40051,

  // Format.
  FormatCells = 40014,
  RowHeight = 40056,
  RowAutoFit = 40057,
  RowHide = 40058,
  RowUnhide = 40059,
  ColumnWidth = 40052,
  ColumnAutoFit = 40053,
  ColumnHide = 40054,
  ColumnUnhide = 40055,
  FreezeTitles = 40043,

  // Tools.
  Chart = 40063,
  ShowDetail = 40202,
  HideDetail = 40203,
  Group = 40135,
  Ungroup = 40136,
  ClearOutline = 40137,
  AutoOutline = 40138,
  GoalSeek = 40139,
  ProtectSheet = 40064,
  ProtectWorkbook = 40065,
  Options = 40025,

  // Data.
  GoTo = 40034,
  Find = 40016,
  Replace = 40049,
  Sort = 40022,
  Filter = 40062,
  Validation = 40140,

  // Task. The item of a task is FirstTask + its index.
  FirstTask = 41000,
  LastTask = 42000,
  WorkbookTask = 40042,
  CellTask = 40121,
  About = 40047,

  Help = 40132,

  // Insert, while a cell is edited.
  InsertChar = 40191,
  InsertFunction = 40027,
  InsertName = 40061,
  DefineName = 40060,
  InsertDecimalSeparator = 40204,
  InsertMinus = 40205,

  // These have no menu item.
  Bold = 901,
  Italic = 902,
  Underline = 903,
  AutoSum = 904,
  AlignLeft = 905,
  AlignCenter = 906,
  AlignRight = 907,
  ClearUndoHistory = 1023,
  CommitEdit = 9100,
  FunctionButton = 9102,  // The same as InsertFunction.
  QuickEntry = 9103,
  AddSheet = 40133,

  // What the window asks of the floors above it. They cannot be sent from outside. `number` and
  // `text` are those of the CommandCall.
  FirstInternal = 50000,
  AskSaveChanges = FirstInternal,  // False when the workbook must stay.
  OpenPath,                        // Opens the file `text`, without asking to save.
  AutoSave,                        // The auto-save timer has ticked.
  AskPassword,         // Asks for the password with check value `number`, and leaves it in `text`.
  LoadGlobalTasks,     // Into the workbook that has just been made.
  RunTaskAtIndex,      // `number` is an index into the workbook's tasks, or beyond them.
  RunTapTask,          // Of the active cell. False when it has none.
  RunNewValueTask,     // Of the active cell.
  RunCellTask,         // The active cell carries one.
  OpenValidationList,  // The active cell has a drop-down list.
  EditFilterColumn,    // `number` is a column of the active sheet's filter.
};

constexpr Command operator+(Command first, int offset) {
  return static_cast<Command>(static_cast<int>(first) + offset);
}
constexpr int operator-(Command a, Command b) { return static_cast<int>(a) - static_cast<int>(b); }

struct ZoomPreset {
  Command command;
  int percent;
};
inline constexpr ZoomPreset kZoomPresets[] = {{Command::Zoom70, 70},   {Command::Zoom80, 80},
                                              {Command::Zoom90, 90},   {Command::Zoom100, 100},
                                              {Command::Zoom125, 125}, {Command::Zoom150, 150}};

}  // namespace qalt
