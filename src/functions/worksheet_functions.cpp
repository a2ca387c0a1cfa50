/*
 * Runs the installer of each function family in turn, so that a single call fills the table;
 * functions of a family not called here would get no handler.
 */
#include "functions/worksheet_functions.h"

#include "functions/families.h"

namespace qalt {

void InstallWorksheetFunctions() {
  InstallMathFunctions();
  InstallFinancialFunctions();
  InstallSampleFunctions();
  InstallInferenceFunctions();
  InstallDistributionFunctions();
  InstallAggregateFunctions();
  InstallPairedSumFunctions();
  InstallTextFunctions();
  InstallInformationFunctions();
  InstallDateTimeFunctions();
  InstallLookupFunctions();
  InstallReferenceFunctions();
  InstallDatabaseFunctions();
}

}  // namespace qalt
