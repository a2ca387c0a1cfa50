// The tasks that the registry keeps for every workbook.
#pragma once

namespace qalt {

class Workbook;

// Appends them to the workbook's list. A damaged record is passed over, without a message.
void LoadGlobalTasks(Workbook& workbook);
// Replaces them by the global tasks of the workbook's list.
void SaveGlobalTasks(const Workbook& workbook);

}  // namespace qalt
