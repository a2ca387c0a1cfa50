#include "functions/worksheet_functions.h"

#include "functions/families.h"

namespace qalt {

void InstallWorksheetFunctions() {
  InstallMathFunctions();
  InstallFinancialFunctions();
  InstallSampleFunctions();
  InstallInferenceFunctions();
  InstallDistributionFunctions();
}

}  // namespace qalt
