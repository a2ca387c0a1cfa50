/*
 * Checks text, information, logical and date functions by pairing formulas with the results they
 * must give: quoted text, a number, a logical, a date or an error that starts with !!. Tests that
 * look at filled cells write row 1 first; the others use literals and empty cells. Two tests
 * change settings that formulas depend on, the locale and the clock.
 */
#include "functions/function_test.h"
#include "platform/clock.h"

namespace qalt {
namespace {

using TextFunctions = FunctionTest;
using InformationFunctions = FunctionTest;
using DateFunctions = FunctionTest;

TEST_F(TextFunctions, CutTexts) {
  // A count past the end, even 1e99, is clipped, while a negative one is an error. An error in an
  // argument goes before the function's own, as in Mid(NA(),0,1).
  Check({
      {"Len(true)", 4},
      {"Len(12.5)", 4},
      {"Len(A1)", 0},
      {"Left('abc')", "'a'"},
      {"Left('abc',5)", "'abc'"},
      {"Left('abc',-1)", "!!Val"},
      {"Left('abc','1')", "!!Val"},
      {"Right('abc',2)", "'bc'"},
      {"Right('abc',0)", "''"},
      {"Right('abc',1e99)", "'abc'"},
      {"Right('abc',-1)", "!!Val"},
      {"Mid('abcdef',3,2)", "'cd'"},
      {"Mid('abc',5,2)", "''"},
      {"Mid('abc',0,1)", "!!Val"},
      {"Mid(NA(),0,1)", "!!NA"},
      {"Code('é')", 233},
      {"Code('')", "!!Val"},
      {"Char(65.9)", "'A'"},
      {"Char(0.5)", "!!Val"},
      {"Char(65536)", "!!Val"},
  });
}

TEST_F(TextFunctions, SearchAndReplace) {
  // Matches may overlap when counted: 'aa' occurs in 'aaa' at 1 and 2, so replacing the second
  // gives 'ax'. Inserted text is not searched again.
  Check({
      {"Exact('a','A')", "false"},
      {"Exact('1',1)", "true"},
      {"Find('b','abcb')", 2},
      {"Find('b','abcb',3)", 4},
      {"Find('','abc',2)", 2},
      {"Find('B','abc')", "!!Val"},
      {"Find('','abc',4)", "!!Val"},
      {"Replace('abcdef',3,2,'XYZ')", "'abXYZef'"},
      {"Replace('abc',10,1,'X')", "'abcX'"},
      {"Replace('abc','2',1e99,'X')", "'aX'"},
      {"Replace('abc',0.5,1,'X')", "!!Val"},
      {"Substitute('aaa','a','b')", "'bbb'"},
      {"Substitute('aaa','a','b',9999)", "'bbb'"},
      {"Substitute('aaa','aa','x',2)", "'ax'"},
      {"Substitute('abc','b','bb')", "'abbc'"},
      {"Substitute('abc','b','x',0)", "'abc'"},
      {"Substitute('abc','b','x',2)", "'abc'"},
      {"Substitute('abc','','x')", "'abc'"},
      {"Len(Substitute(Rept('a',999),'a',Rept('b',30)))", 29970},
      {"Substitute(Rept('a',999),'a',Rept('b',999))", "!!Val"},
  });
}

TEST_F(TextFunctions, ChangeAndJoinTexts) {
  // Rept adds whole copies only: 499 of 'ab' make 998. Proper starts a word after a digit but not
  // after an apostrophe or hyphen. Concatenate returns the last error, not the first.
  Check({
      {"Upper('aé1')", "'AÉ1'"},
      {"Lower('AÉ1')", "'aé1'"},
      {"Lower('İSTANBUL')", "'istanbul'"},
      {"'istanbul'='İSTANBUL'", "true"},
      {"Upper('ᾳ ᾀ ῃ ῳ')", "'ᾼ ᾈ ῌ ῼ'"},
      {"Proper('hello wORLD o`neil-SMITH 2nd')", "'Hello World O'neil-smith 2Nd'"},
      {"Trim('  a   b  ')", "'a b'"},
      {"Clean('a'&Char(9)&' b'&Char(31))", "'a b'"},
      {"Len(Rept('ab',600))", 998},
      {"Rept('',1e9)", "''"},
      {"Rept('x',-1)", "!!Val"},
      {"Concatenate('a',1,true)", "'a1true'"},
      {"Concatenate(1/0,'a',NA(),'b')", "!!NA"},
      {"Value('12')", 12},
      {"Value('1/1/2000')", "!!Val"},
  });
}

TEST_F(TextFunctions, FixedRoundsAndGroups) {
  // Halves round away from zero on the decimal digits, so 1.005, in binary slightly less, gives
  // 1.01. Decimals stop at nine, and a zero result loses its sign. 2e300 has 301 digits and 100
  // separators.
  Check({
      {"Fixed(1234567.891)", "'1,234,567.89'"},
      {"Fixed(1250,-2)", "'1,300'"},
      {"Fixed(-1250,-2)", "'-1,300'"},
      {"Fixed(1234.5,1,true)", "'1234.5'"},
      {"Fixed(-123456,0)", "'-123,456'"},
      {"Fixed(1.5,12)", "'1.500000000'"},
      {"Fixed(1.005)", "'1.01'"},
      {"Fixed(-0.001)", "'0.00'"},
      {"Fixed(5,-999)", "'0'"},
      {"Len(Fixed(2e300,0))", 401},
  });
  // German settings swap point and comma, and semicolons then separate the arguments.
  UseLocale("de_DE");
  Check({{"Fixed(1234567;1)", "'1.234.567,0'"}});
}

TEST_F(InformationFunctions, LookAtTheCellThatAReferenceNames) {
  PutRows("A1", {{"3", "x", "true", "=NA()", "1/1/2000"}});
  // N turns !!NA into 42 instead of passing it on, and a date into 0 although Type calls it a
  // number. IsError(A1:B2) is true because of the area itself: none of its cells holds an error.
  Check({
      {"IsBlank(F1)", "true"},
      {"IsBlank('')", "false"},
      {"IsNumber(A1)", "true"},
      {"IsNumber(E1)", "false"},
      {"IsText(B1)", "true"},
      {"IsNonText(F1)", "true"},
      {"IsLogical(C1)", "true"},
      {"IsError(D1)", "true"},
      {"IsError(A1:B2)", "true"},
      {"IsError(Sqrt(-1))", "true"},
      {"IsErr(D1)", "false"},
      {"IsErr(1/0)", "true"},
      {"IsNA(D1)", "true"},
      {"IsNA(1/0)", "false"},
      {"IsRef(A1)", "true"},
      {"IsRef(5)", "false"},
      {"T(B1)", "'x'"},
      {"T(A1)", "''"},
      {"N(A1)", 3},
      {"N(C1)", 1},
      {"N(D1)", 42},
      {"N(B1)+N(E1)+N(F1)", 0},
      {"Type(A1)", 1},
      {"Type(B1)", 2},
      {"Type(C1)", 4},
      {"Type(D1)", 16},
      {"Type(E1)", 1},
  });
}

TEST_F(InformationFunctions, LogicTakesOneValueForEachArgument) {
  PutRows("A1", {{"true", "true"}});
  // Arguments still count once the result is known, so NA() after true wins.
  Check({
      {"And(1,A1,'true')", "true"},
      {"And(1,0,1)", "false"},
      {"Or(0,C1,false)", "false"},
      {"Or(0,2,0)", "true"},
      {"Or(true,NA())", "!!NA"},
      {"And(A1:B1)", "!!Ref"},
      {"Not(0)", "true"},
      {"Not('x')", "!!Val"},
  });
}

TEST_F(DateFunctions, BuildSerialsWithPartsThatCountOn) {
  // Small years count from 1900: 100 means 2000, and -1800 means 100, where the calendar starts.
  // Month 0 is the December before and day 0 the last day of the month before, so 2000,0,-1 is
  // 11/29/99.
  Check({
      {"Date(2000,1,1)", "1/1/00"},
      {"Value(Date(2000,1,1))", 36526},
      {"Value(Date(100,1,1.9))", 36526},
      {"Date(2000,14,1)", "2/1/01"},
      {"Date(2000,3,0)", "2/29/00"},
      {"Date(2000,0,-1)", "11/29/99"},
      {"Date(1e9,1,1)", "!!Num"},
      // Whichever part carries a date past either end of the calendar.
      {"Value(Date(9999,12,31))", 2958465},
      {"Date(10000,1,1)", "!!Num"},
      {"Date(9999,13,1)", "!!Num"},
      {"Date(9999,12,32)", "!!Num"},
      {"Date(2000,1,1e308)", "!!Num"},
      {"Value(Date(-1800,1,1))", -657434},
      {"Date(-1800,1,0)", "!!Num"},
      {"Date(2000,1,-1e308)", "!!Num"},
      {"Value(Time(25,0,0))", 1.0 / 24},
      {"Value(Time(0,90,0))", 1.5 / 24},
      {"Value(Time(13,-60,0))", 0.5},
      {"IsNumber(Time(1,0,0))", "false"},
      {"Time(0,0,-1)", "!!Num"},
  });
}

TEST_F(DateFunctions, BreakSerialsDown) {
  // A negative serial carries its time as a plain fraction, so -657434.5 is noon on the first day,
  // not the day before. 36526 is a Saturday: 7 when Sunday is 1, 6 when Monday is 1.
  Check({
      {"Year(36585)", 2000},
      {"Month(36585)", 2},
      {"Day('2/29/2000')", 29},
      {"Hour(Time(13,14,15))", 13},
      {"Minute('13:14:15')", 14},
      {"Second(Time(13,14,15))", 15},
      {"Day(-1)", "!!Val"},
      {"Day(3e6)", "!!Val"},
      {"Year('12/31/9999 12:00')", 9999},
      {"Hour('12/31/9999 23:59:59')", 23},
      {"Day(Date(9999,12,31)+1)", "!!Val"},
      {"Weekday(-657434.5)", 6},
      {"Weekday(-657435)", "!!Val"},
      {"Day(NA())", "!!NA"},
      {"Weekday(36526)", 7},
      {"Weekday(36526,2)", 6},
      {"Weekday(36527,2)", 7},
      {"Weekday(36528,3)", 0},
      {"Weekday(36526,7)", 7},
      {"Weekday(-1)", 6},
      {"Weekday('1/1/2000')", "!!Val"},
      {"Datevalue('1/1/2000 12:00')", 36526},
      {"Timevalue('1/1/2000 18:00')", 0.75},
      {"Datevalue('36526')", "!!Val"},
      {"Timevalue('=Now()')", "!!Val"},
  });
}

TEST_F(DateFunctions, ReadTheClock) {
  platform::SetTime(platform::SystemTime{.year = 2000, .month = 1, .day = 1, .hour = 18});
  Check({{"Value(Now())", 36526.75}, {"Today()", "1/1/00"}, {"Value(Today())", 36526}});
  // The set time would otherwise stay in force after this test.
  platform::SetTime(std::nullopt);
}

}  // namespace
}  // namespace qalt
