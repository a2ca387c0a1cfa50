// The families of worksheet functions. Each keeps its handlers to itself and installs them.
#pragma once

namespace qalt {

void InstallMathFunctions();
void InstallFinancialFunctions();
void InstallSampleFunctions();
void InstallInferenceFunctions();
void InstallDistributionFunctions();
void InstallAggregateFunctions();
void InstallPairedSumFunctions();
void InstallTextFunctions();
void InstallInformationFunctions();
void InstallDateTimeFunctions();
void InstallLookupFunctions();
void InstallReferenceFunctions();
void InstallDatabaseFunctions();

}  // namespace qalt
