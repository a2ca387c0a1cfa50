// The soft-key bars of the main window and of the dialogs.
#pragma once

#include "platform/window/soft_keys.h"

namespace qalt {

enum class MenuBarId {
  SheetView = 190,
  OkCancel = 191,
  Find = 192,
  Replace = 193,
  Sheets = 194,
  DefineName = 195,
  WorkbookTask = 196,
  DefineTask = 198,
  FileBrowser = 199,
  CellEditor = 200,
  ReplacePrompt = 201,
  CellTask = 202,
  PropertySheet = 203,
};

// The commands on the dialogs' bars, besides platform::kOk and kCancel. Bars reuse numbers.
enum class DialogCommand {
  InsertFunction = 1011,
  Run = 1012,
  InsertChar = 1014,
  Edit = 1014,
  Find = 1020,
  New = 1030,
  Rename = 1031,
  Delete = 1032,
  Hide = 1033,
  MoveUp = 1033,
  MoveDown = 1034,
  Add = 1035,
  ReplaceAll = 1035,
  FindNext = 1036,  // Of ReplacePrompt. The Replace bar's key of that name sends Find.
  Replace = 1074,
  DeleteText = 40201,

  ShowAllQaltFiles = 40099,
  ShowNativeFiles = 40100,
  ShowPocketExcelFiles = 40102,
  ShowExcelFiles = 40101,
  ShowTextFiles = 40103,
  ShowDBaseFiles = 40142,
};

platform::SoftKeyBar LoadMenuBar(MenuBarId id);

}  // namespace qalt
