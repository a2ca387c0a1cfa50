/*
 * Checks functions that find cells, build references or select records. One fixture holds small
 * tables of keys for searching and for reference arithmetic, the other a database with headings, a
 * gap below it and a place for criteria. The tests write extra cells first and then hand formulas
 * to Check, which recalculates before it evaluates them. Many cases pair a hit with a near miss,
 * so that a search which strays outside its range or confuses kinds of value gives a different
 * result.
 */
#include "functions/function_test.h"

namespace qalt {
namespace {

// The columns are sorted differently on purpose: A ascends, C is out of order and D descends.
class Lookups : public FunctionTest {
 protected:
  Lookups() {
    // E3 holds the text b*, which is both a literal key and a pattern that fits Banana.
    PutRows("A1", {{"1", "one", "1", "9", "Apple", "10"},
                   {"5", "five", "5", "5", "Banana", "20"},
                   {"9", "nine", "2", "1", "b*", "30"}});
    PutRows("A5", {{"1", "5", "9"}, {"a", "b", "c"}});
  }
};

// Looking up 3 in the unsorted 1, 5, 2 must end at the 2 and return 30; a bisection that met the 5
// first would turn back to row 1 and return 10. An exact search takes b* as a pattern and finds
// Banana first, while the approximate one finds the literal key in row 3.
TEST_F(Lookups, FindTheEqualKeyOrTheLastSmallerOne) {
  Check({
      {"VLookup(5,A1:B3,2)", "'five'"},
      {"VLookup(8,A1:B3,2)", "'five'"},
      {"VLookup(3,C1:F3,4)", 30},
      {"VLookup(0,A1:B3,2)", "!!NA"},
      {"VLookup(8,A1:B3,2,false)", "!!NA"},
      {"VLookup('APPLE',E1:F65536,2,false)", 10},
      {"VLookup('b*',E1:F3,2,false)", 20},
      {"VLookup('b*',E1:F3,2)", 30},
      {"VLookup(5,A1:B3,3)", "!!Ref"},
      {"VLookup(5,A1:B3,0)", "!!Val"},
      {"VLookup(5,Sheet1:Sheet2!A1:B3,2)", "!!Ref"},
      {"VLookup(5,7,1)", "!!Ref"},
      {"VLookup(1/0,A1:B3,2)", "!!Div0"},
      {"HLookup(6,A5:C6,2)", "'b'"},
      {"HLookup(6,A5:C6,3)", "!!Ref"},
      {"Lookup(6,A1:A3,B1:B3)", "'five'"},
      {"Lookup(10,A1:A3,A6:C9)", "'c'"},
      {"Lookup(1,A5:C6,B1:B3)", "'one'"},
      {"Lookup(0,A1:A3,B1:B3)", "!!NA"},
      {"Lookup(6,A1:A3,B1:B2)", "!!NA"},
  });
}

// Cells are counted along each row in turn: in A4:C6 three blanks and three numbers come before
// the a in A6, so it is number 7. A blank search value finds the blank A7, the third cell from A5.
// In descending mode 0 also matches the blanks and the last cell is returned.
TEST_F(Lookups, MatchCountsEveryCellRowByRow) {
  Check({
      {"Match(5,A1:A3)", 2},
      {"Match(6,A1:A3)", 2},
      {"Match(0,A1:A3)", "!!NA"},
      {"Match(10,A1:A3,7)", 3},
      {"Match(99,F1:F65536)", 3},
      {"Match(6,D1:D3,-1)", 1},
      {"Match(0,D1:D65536,-1)", 65536},
      {"Match('?',A4:C6,0)", 7},
      {"Match(6,A1:A3,0)", "!!NA"},
      {"Match(H1,A5:A99,0)", 3},
  });
}

TEST_F(Lookups, MakeAndMeasureReferences) {
  Put("Sheet2!B2", "7");
  Put("Sheet3!B2", "7");
  // Sheet indexes start at 0, so this is Sheet3. The cell is filled first, while the old name
  // still works. The apostrophe tests that Address writes a name which Indirect can read back.
  book().RenameSheet(2, u"Ann's");
  // Row() and Column() show that formulas are evaluated as if in Z99. Offset keeps the size of its
  // reference unless told otherwise: A1:A2 moved by 1 and 5 is F2:F3, or 20 + 30. Indirect
  // evaluates its text as a formula, so it may even hold a call of Offset.
  Check({
      {"Index(A1:C3,2,2)", "'five'"},
      {"Index(Sheet2!A1:C3,2,2,1)", 7},
      {"Row(Index(B2:C9,3,1))", 4},
      {"Index(A1:C3,0,1)", "!!Ref"},
      {"Index(A1:C3,1,4)", "!!Ref"},
      {"Index(A1:C3,1,1,2)", "!!NA"},
      {"Offset(A1,2,1)", "'nine'"},
      {"Offset(Sheet2!C3,-1,-1)", 7},
      {"Sum(Offset(A1:A2,1,5))", 50},
      {"Sum(Offset(A1,0,2,2,2))", 20},
      {"Offset(A1,0,-1)", "!!Ref"},
      {"Offset(A2,0,0,65536)", "!!Ref"},
      {"Offset(A2,0,0,1e99)", "!!Ref"},
      {"Offset(A1,0,0,0)", "!!Val"},
      {"Offset(A1,0,0,NA())", "!!NA"},
      {"Offset(1,0,0)", "!!Val"},
      {"Indirect('B2')", "'five'"},
      {"Sum(Indirect('Sheet2!A1:C3'))", 7},
      {"Indirect('Offset(A1,1,0)')", 5},
      {"Indirect('B2',false)", "!!NA"},
      {"Indirect('nothing here')", "!!Ref"},
      {"Row()", 99},
      {"Column()", 26},
      {"Column(C1:D4)", 3},
      {"Row(5)", "!!Ref"},
      {"Rows(A1:B5)", 5},
      {"Columns(A1:B5)", 2},
      {"Rows(5)", "!!Val"},
      {"Address(1,1)", "'$A$1'"},
      {"Address(3,28,2)&Address(3,28,3)&Address(3,28,4)", "'AB$3$AB3AB3'"},
      {"Address(65536,256,1,false,'Data')", "''Data'!$IV$65536'"},
      {"Indirect(Address(2,2,1,true,'Ann`s'))", 7},
      {"Address(0,1)", "!!Val"},
      {"Address(1,257)", "!!Val"},
      {"Address(1,1,5)", "!!Val"},
  });
}

// H1 and H2 are texts, not formulas, so the loop runs only through Indirect and not through
// references between cells. H2 asks for itself twice, so the work may double at each level. The
// last formula shows that evaluation still works afterwards.
TEST_F(Lookups, AnIndirectThatReachesItselfEndsInAnError) {
  Put("H1", "Indirect(H1)");
  Put("H2", "Offset(Indirect(H2),Rows(Indirect(H2)),0)");
  Put("I1", "=Indirect(H1)");
  Put("I2", "=Indirect(H2)");
  Check({{"I1", "!!Ref"}, {"I2", "!!Ref"}, {"Indirect('A2')", 5}});
}

// The other file does not exist, so that its cells are !!NA and cannot pass for those of this one.
TEST_F(Lookups, ReferencesIntoAnotherWorkbookStayThere) {
  Check({
      {"Offset([none.qx]Sheet1!A1,1,0)", "!!NA"},
      {"Index([none.qx]Sheet1!A1:A3,2,1)", "!!NA"},
      {"Sumproduct([none.qx]Sheet1!A1:A3,A1:A3)", "!!NA"},
      {"Sumproduct(A1:A3,[none.qx]Sheet1!A1:A3)", "!!NA"},
      {"VLookup(5,[none.qx]Sheet1!A1:B3,2)", "!!Ref"},
      {"Countif([none.qx]Sheet1!A1:A3,5)", "!!Val"},
  });
}

class Databases : public FunctionTest {
 protected:
  Databases() {
    // The pay figures differ only in their last digit, which tests the digits of the variance. C5
    // is a text, D4 an error and D5 blank.
    PutRows("A1", {{"Name", "Age", "Pay", "Since"},
                   {"Smith", "20", "100000001", "1/1/2000"},
                   {"Jones", "25", "100000002", "1/3/2000"},
                   {"smith", "29", "100000003", "=NA()"},
                   {"Brown", "30", "none"}});
    // Row 6 is not stored, and so ends the database.
    PutRows("A7", {{"Smith", "22", "7"}});
  }

  // Puts the criteria at A10.
  static void Select(const std::vector<std::vector<std::string>>& criteria) {
    // Cells left over from an earlier and larger set of criteria would otherwise still take part.
    for (const char* cell : {"A10", "B10", "A11", "B11", "A12", "B12"}) Put(cell, "");
    PutRows("A10", criteria);
  }
};

// Conditions side by side must all hold: 25 + 29 = 54. Conditions below each other are
// alternatives: 20 + 30 = 50. The blank rows under a short list select nothing, or a criterion of
// 25 would return the total, 104.
TEST_F(Databases, CriteriaOfARowAllHoldAndRowsAreAlternatives) {
  const struct {
    std::vector<std::vector<std::string>> criteria;
    int sum_of_ages;
  } cases[] = {
      {{{"Age", "age"}, {">20", " <30"}}, 54},
      {{{"Age"}, {"<=20"}, {">=30"}}, 50},
      {{{"Age"}, {"25"}}, 25},
      {{{"Age"}, {"'25"}}, 0},
      {{{"Name"}, {"SMITH"}}, 49},
      {{{"Name"}, {"<>Smith"}}, 55},
      {{{"Name"}, {"'=Smith"}}, 0},
      {{{"Name"}, {"S*"}}, 0},
      {{{"Name"}}, 0},
      {{{"Name", "Nothing"}, {"Jones", "1"}}, 25},
      {{{"Nothing", "Name"}, {"1", "Jones"}}, 0},
      {{{"7", "Name"}, {"1", "Jones"}}, 25},
  };
  for (const auto& [criteria, sum_of_ages] : cases) {
    SCOPED_TRACE(testing::PrintToString(criteria));
    Select(criteria);
    // The range reaches down to row 7, yet the Smith there is never selected: SMITH gives 20 + 29
    // = 49, not 71.
    Check({{"Dsum(A1:D7,'Age',A10:B12)", sum_of_ages}});
  }
}

TEST_F(Databases, AggregateTheFieldOfTheSelectedRecords) {
  // Every record has a positive age, so this selects all of them and the results depend only on
  // the field.
  Select({{"Age"}, {">0"}});
  // Dcount counts dates but Dproduct skips them, which leaves an empty product of 1. Dget needs
  // exactly one record: none gives !!Val, several give !!Num.
  Check({
      {"Dsum(A1:D5,2,A10:A11)", 104},        {"Dcount(A1:D5,'pay',A10:A11)", 3},
      {"Dcounta(A1:D5,'Pay',A10:A11)", 4},   {"Daverage(A1:D5,2,A10:A11)", 26},
      {"Dmin(A1:D5,2,A10:A11)", 20},         {"Dmax(A1:D5,2,A10:A11)", 30},
      {"Dproduct(A1:D5,2,A10:A11)", 435000}, {"Dvar(A1:D5,3,A10:A11)", 1},
      {"Dstdev(A1:D5,3,A10:A11)", 1},        {"Dvarp(A1:D5,3,A10:A11)", 2.0 / 3},
      {"Dstdevp(A1:D3,3,A10:A11)", 0.5},     {"Daverage(A1:D3,4,A10:A11)", "1/2/00"},
      {"Dcount(A1:D5,4,A10:A11)", 2},        {"Dsum(A1:D5,4,A10:A11)", "!!NA"},
      {"Dproduct(A1:D3,4,A10:A11)", 1},      {"Dmin(A1:D5,1,A10:A11)", 0},
      {"Dvar(A1:D5,1,A10:A11)", "!!Div0"},   {"Dvar(A1:D2,2,A10:A11)", "!!Num"},
      {"Dget(A1:D2,1,A10:A11)", "'Smith'"},  {"Dget(A1:D1,1,A10:A11)", "!!Val"},
      {"Dget(A1:D3,1,A10:A11)", "!!Num"},    {"Dsum(A1:D5,'Nothing',A10:A11)", "!!Val"},
      {"Dsum(A1:D5,0,A10:A11)", "!!Val"},    {"Dsum(A1:D5,2,1)", "!!Val"},
  });
}

// A condition selects only cells of its own kind, so <>25 counts the four other numbers and none
// of the names. Only the corner of the third argument matters: its area takes the shape of the
// first, so Sheet2!C3 stands for C3:C5 and the sum is 1 + 4. Places that fall below the last row
// add nothing.
TEST_F(Databases, SumifAndCountifSelectCellsOfTheCriterionsKind) {
  PutRows("Sheet2!C3", {{"1"}, {"2"}, {"4"}});
  Check({
      {"Countif(A1:B7,'>22')", 3},
      {"Countif(A1:B7,'<>25')", 4},
      {"Countif(A1:B7,'25')", 1},
      {"Countif(A1:B7,B3)", 1},
      {"Countif(A1:A65536,'=Smith')", 3},
      {"Countif(A1:A7,'s*')", 3},
      {"Countif(A1:A7,'<>*o?n')", 5},
      {"Countif(A1:A7,'<K')", 2},
      {"Countif(C1:D99,'')", 4},
      {"Countif(D1:D7,36526)", 0},
      {"Countif(D1:D7,'>1/2/2000')", 1},
      {"Countif(5,5)", "!!Val"},
      {"Sumif(B1:B7,'>=29')", 59},
      {"Sumif(A1:A7,'smith',B1)", 71},
      {"Sumif(A2:A4,'smith',Sheet2!C3)", 5},
      {"Sumif(A2:A7,'smith',B65536)", 0},
      {"Sumif(A1:A7,'Jones',D1:D7)", "1/3/00"},
      {"Sumif(A1:A7,'smith',D1:D7)", "!!NA"},
  });
}

// Unlike <>x or <>5, a bare <> selects across kinds: x, 5 and true are counted. The error in F6 is
// not counted, but Sumif returns it when it lies in the cells to be added.
TEST_F(Databases, SumifAndCountifTakeNotEqualAloneAsNotBlank) {
  PutRows("F1", {{"x"}, {"5"}, {}, {"true"}, {}, {"=1/0"}});
  Check({
      {"Countif(F1:F9,'<>')", 3},
      {"Sumif(F1:F5,'<>')", 5},
      {"Sumif(F1:F9,'<>')", "!!Div0"},
      {"Sumif(F1:F9,'<>',B1:B9)", 20 + 29},
      {"Countif(F1:F9,'<>x')", 0},
      {"Countif(F1:F9,'<>5')", 0},
  });
}

}  // namespace
}  // namespace qalt
