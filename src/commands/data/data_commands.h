// The auto filter, data validation and Goal Seek.
#pragma once

namespace qalt {

// Does nothing under protection.
void ToggleAutoFilter();
// Asks for the criterion of that column of the active sheet's filter, and applies it.
void EditFilterColumn(int column);

void ValidationCommand();
// Enters an item of the active cell's list.
void OpenValidationList();

void GoalSeekCommand();

void InstallDataCommands();

}  // namespace qalt
