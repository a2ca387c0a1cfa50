// The fixture of tests that hold formulas against their results.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "functions/worksheet_functions.h"
#include "support/workbook_test.h"

namespace qalt {

// A formula, without its "=", and its result.
struct FormulaCase {
  // A plain number, to the relative tolerance of the check.
  FormulaCase(std::string_view formula, double number) : formula(formula), number(number) {}
  FormulaCase(std::string_view formula, int number) : formula(formula), number(number) {}
  // 'A text' in apostrophes, or an error value, a logical value or a date as the sheet shows them.
  FormulaCase(std::string_view formula, const char* text) : formula(formula), text(text) {}

  std::string
      formula;  // An apostrophe stands for a quotation mark, and a backtick for an apostrophe.
  double number = 0;
  const char* text = nullptr;
};

class FunctionTest : public WorkbookTest {
 protected:
  FunctionTest() { InstallWorksheetFunctions(); }

  static void Check(std::initializer_list<FormulaCase> cases, double tolerance = 1e-14) {
    Recalculate();
    for (const FormulaCase& row : cases) {
      SCOPED_TRACE(row.formula);
      std::string formula = "=";
      for (const char c : row.formula) formula += c == '\'' ? '"' : c == '`' ? '\'' : c;
      const OwnedValue result = Evaluate(formula);
      const std::string text = Narrow(result->ToText());
      if (row.text) {
        EXPECT_EQ(result->IsText() ? "'" + text + "'" : text, row.text);
      } else if (result->IsNumber()) {
        EXPECT_NEAR(result->number(), row.number, std::abs(row.number) * tolerance);
      } else {
        ADD_FAILURE() << text << " is not a plain number";
      }
    }
  }
};

}  // namespace qalt
