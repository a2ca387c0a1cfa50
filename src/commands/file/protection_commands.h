// Protecting sheets and the workbook, and the workbook's password.
#pragma once

namespace qalt {

void InstallProtectionCommands();

}  // namespace qalt
