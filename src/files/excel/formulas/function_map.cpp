/*
 * Matches the numbers that Excel gives its built-in functions with the functions of our own table,
 * in both directions. The rows are written by hand, and two arrays of pointers into them are
 * filled at compile time, so a lookup is a range check and an index. PtgReader comes in by number
 * and may need a count of arguments that a token leaves out. PtgWriter comes in by function and
 * asks for the class of each argument and whether to write the count. The limits on arguments are
 * not in the rows but are fetched from the function table.
 */
#include "files/excel/formulas/function_map.h"

#include <algorithm>

#include "engine/function_table.h"

namespace qalt {
namespace {

using enum Function;

constexpr TokenClass kR = TokenClass::Reference;
constexpr TokenClass kV = TokenClass::Value;
constexpr TokenClass kA = TokenClass::Array;
// The letters are the classes of the first, the second and every later argument. If, with kVRR,
// takes its condition as a value and its branches as references; Sumif, with kRVR, takes its
// criterion as a value between two references. A row that names no array keeps the default of the
// struct, Value throughout.
constexpr std::array kRRR{kR, kR, kR}, kRRV{kR, kR, kV}, kRVR{kR, kV, kR}, kRVV{kR, kV, kV},
    kVRR{kV, kR, kR}, kVRV{kV, kR, kV}, kAAA{kA, kA, kA}, kAAV{kA, kA, kV};

// clang-format off
constexpr ExcelFunction kFunctions[] = {
    {0, Count, kRRR},              {1, If, kVRR},                 {2, IsNA},
    {3, IsError},                  {4, Sum, kRRR},                {5, Average, kRRR},
    {6, Min, kRRR},                {7, Max, kRRR},                {8, Row, kRVV},
    {9, Column, kRVV},             {10, NA},                      {11, Npv, kVRR},
    {12, Stdev, kRRR},             {14, Fixed},                   {15, Sin},
    {16, Cos},                     {17, Tan},                     {18, Atan},
    {19, Pi},                      {20, Sqrt},                    {21, Exp},
    {22, Ln},                      {23, Log10},                   {24, Abs},
    {25, Int},                     {26, Sign},                    {27, Round},
    {28, Lookup, kVRR},            {29, Index, kRVV},             {30, Rept},
    {31, Mid},                     {32, Len},                     {33, Value},
    {34, True},                    {35, False},                   {36, And, kRRR},
    {37, Or, kRRR},                {38, Not},                     {39, Mod},
    {40, Dcount, kRVR},            {41, Dsum, kRVR},              {42, Daverage, kRVR},
    {43, Dmin, kRVR},              {44, Dmax, kRVR},              {45, Dstdev, kRVR},
    {46, Var, kRRR},               {47, Dvar, kRVR},              {56, Pv},
    {57, Fv},                      {58, Nper},                    {59, Pmt},
    {60, Rate},                    {61, Mirr, kRVV},              {62, Irr, kRVV},
    {63, Rand},                    {64, Match, kVRV},             {65, Date},
    {66, Time},                    {67, Day},                     {68, Month},
    {69, Year},                    {70, Weekday},                 {71, Hour},
    {72, Minute},                  {73, Second},                  {74, Now},
    {76, Rows, kRVV},              {77, Columns, kRVV},           {78, Offset, kRVV},
    {86, Type},                    {97, Atan2},                   {98, Asin},
    {99, Acos},                    {101, HLookup, kVRV},          {102, VLookup, kVRV},
    {105, IsRef, kRVV},            {109, Log},                    {111, Char},
    {112, Lower},                  {113, Upper},                  {114, Proper},
    {115, Left},                   {116, Right},                  {117, Exact},
    {118, Trim},                   {119, Replace},                {120, Substitute},
    {121, Code},                   {124, Find},                   {126, IsErr},
    {127, IsText},                 {128, IsNumber},               {129, IsBlank},
    {130, T},                      {131, N},                      {140, Datevalue},
    {141, Timevalue},              {142, Sln},                    {143, Syd},
    {144, Ddb},                    {148, Indirect, kRVV},         {162, Clean},
    {167, IPmt},                   {168, PPmt},                   {169, CountA, kRRR},
    {183, Product, kRRR},          {184, Fact},                   {189, Dproduct, kRVR},
    {190, IsNonText},              {193, StdevP, kRRR},           {194, VarP, kRRR},
    {195, Dstdevp, kRVR},          {196, Dvarp, kRVR},            {197, Trunc},
    {198, IsLogical},              {199, Dcounta, kRVR},          {212, RoundUp},
    {213, RoundDown},              {216, Rank, kVRV},             {219, Address},
    {221, Today},                  {227, Median, kRRR},           {228, Sumproduct, kAAA},
    {229, Sinh},                   {230, Cosh},                   {231, Tanh},
    {232, Asinh},                  {233, Acosh},                  {234, Atanh},
    {235, Dget, kRVR},             {269, Avedev, kRRR},           {270, Betadist},
    {271, Gammaln},                {272, Betainv},                {273, Binomdist},
    {274, Chidist},                {275, Chiinv},                 {276, Combin},
    {277, Confidence},             {278, Critbinom},              {279, Even},
    {280, Expondist},              {281, Fdist},                  {282, Finv},
    {283, Fisher},                 {284, Fisherinv},              {285, Floor},
    {286, Gammadist},              {287, Gammainv},               {288, Ceiling},
    {289, Hypgeomdist},            {290, Lognormdist},            {291, Loginv},
    {292, Negbinomdist},           {293, Normdist},               {294, Normsdist},
    {295, Norminv},                {296, Normsinv},               {297, Standardize},
    {298, Odd},                    {299, Permut},                 {300, Poisson},
    {301, Tdist},                  {302, Weibull},                {303, Sumxmy2, kAAV},
    {304, Sumx2my2, kAAV},         {305, Sumx2py2, kAAV},         {306, Chitest, kRRV},
    {307, Correl, kRRV},           {308, Covar, kRRV},            {309, Forecast, kVRR},
    {310, Ftest, kRRV},            {311, Intercept, kRRV},        {312, Pearson, kRRV},
    {313, Rsq, kRRV},              {314, Steyx, kRRV},            {315, Slope, kRRV},
    {317, Prob, kRRV},             {318, Devsq, kRRR},            {319, Geomean, kRRR},
    {320, Harmean, kRRR},          {321, Sumsq, kRRR},            {322, Kurt, kRRR},
    {323, Skew, kRRR},             {324, Ztest, kRVV},            {325, Large, kRVV},
    {326, Small, kRVV},            {328, Percentile, kRVV},       {329, Percentrank, kRVV},
    {330, Mode, kRRR},             {331, Trimmean, kRVV},         {332, Tinv},
    {336, Concatenate},            {337, Power},                  {342, Radians},
    {343, Degrees},                {344, Subtotal, kVRR},         {345, Sumif, kRVR},
    {346, Countif, kRVR},          {347, Countblank, kRVV},       {361, AverageA, kRRR},
    {362, MaxA, kRRR},             {363, MinA, kRRR},             {364, StdevpA, kRRR},
    {365, VarpA, kRRR},            {366, StdevA, kRRR},           {367, VarA, kRRR},
};
// clang-format on
static_assert(std::size(kFunctions) == kWorksheetFunctionCount);

// One more than the highest number in the rows, 367 for VarA. A row with a higher number needs a
// larger count here, or the compile-time fill would index past the array and the build would stop.
constexpr int kExcelFunctionCount = 368;

// The pointers lead into kFunctions, which lives as long as the program, so callers may keep them.
struct Lookups {
  // Excel's numbers have gaps here, such as 13 and 48 to 55, and their places stay null.
  std::array<const ExcelFunction*, kExcelFunctionCount> by_number{};
  std::array<const ExcelFunction*, kWorksheetFunctionCount> by_function{};
};

// Evaluated by the compiler, so no lookup depends on the order in which static objects are set up.
constexpr Lookups kLookups = [] {
  Lookups lookups;
  // The order of the rows does not matter, since each is filed under its own number and function:
  // Sum goes to by_number[4].
  for (const ExcelFunction& row : kFunctions) {
    lookups.by_number[row.number] = &row;
    lookups.by_function[FunctionIndex(row.function).value()] = &row;
  }
  return lookups;
}();

}  // namespace

// Serves calls written with the plain Function token, which holds a number and nothing else. Where
// both limits of a function agree, the lower one is the count. Sumproduct is fixed at two,
// whatever its entry says.
int ExcelFunction::ImpliedArgumentCount() const {
  return function == Sumproduct ? 2 : GetFunctionEntry(function).min_arguments;
}

// Decides between FunctionVar, with a count byte, and Function, without one. A count byte too many
// or too few would make Excel misread the rest of the formula.
bool ExcelFunction::HasVariableArgumentCount() const {
  // Excel's LOOKUP also has a form with two arguments.
  const FunctionEntry& entry = GetFunctionEntry(function);
  return entry.min_arguments != entry.max_arguments || function == Lookup;
}

// The token of such a call stays open to a change of class by the call around it. In
// SUM(OFFSET(...)) the Offset token becomes a reference, as Sum asks, while an Abs there would
// stay a value.
bool ExcelFunction::MayReturnReference() const {
  return function == If || function == Index || function == Offset || function == Indirect;
}

// Counts from 0. Arguments past the third share the last class: for index 5, the smaller of 5 and
// 2 picks classes[2].
TokenClass ExcelFunction::ClassOfArgument(int index) const {
  return classes[std::min<size_t>(index, classes.size() - 1)];
}

// The number may come straight from a file, so both ends are checked before it serves as an index.
// 367 finds VarA, while -1, 368 and the gap at 13 give null.
const ExcelFunction* FindExcelFunctionByNumber(int number) {
  return number >= 0 && number < kExcelFunctionCount ? kLookups.by_number[number] : nullptr;
}

// The check also keeps the index inside by_function, which has no places for other functions. On
// null PtgWriter gives up the formula.
const ExcelFunction* FindExcelFunction(FunctionIndex function) {
  return function.IsWorksheetFunction() ? kLookups.by_function[function.value()] : nullptr;
}

}  // namespace qalt
