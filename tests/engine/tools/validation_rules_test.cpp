/*
 * Checks typed values against validation rules, the alerts that refusals raise, the reading of
 * list sources, and undo for a sheet's rules. Rule builds one rule from formula texts; Accepts
 * puts it on A1 in a list of its own and validates a typed text there, so the sheet's own list
 * stays out of these trials. The last two tests change the sheet's list through ApplyWithUndo and
 * the history.
 */
#include <random>
#include <tuple>

#include "engine/compile/compiler.h"
#include "engine/edit/primitives.h"
#include "support/workbook_test.h"

namespace qalt {
namespace {

using enum ValidationOperator;
using enum ValidationType;
using platform::Answer;

class ValidationRulesTest : public WorkbookTest {
 protected:
  static ValidationRule Rule(ValidationType type, ValidationOperator op, const char* first,
                             const char* second = nullptr) {
    ValidationRule rule;
    rule.SetType(type);
    rule.SetOperator(op);
    if (type == List) {
      EXPECT_TRUE(rule.ParseListSource(Wide(first), true));
    } else {
      rule.formula1 = CompileToCode(Wide(first), ActiveCellOrigin());
    }
    if (second) rule.formula2 = CompileToCode(Wide(second), ActiveCellOrigin());
    return rule;
  }

  // Whether the text may be typed into A1 under the rule.
  static bool Accepts(const ValidationRule& rule, const char* typed) {
    ValidationList list;
    list.Add(rule, Area("A1:A1"), 0);
    // The text is parsed as if typed, so '5 arrives as text and =2+3 as a formula.
    return list.ValidateInput(At("A1"), *CellValue::ParseInput(Wide(typed), {}).value().value);
  }
};

TEST_F(ValidationRulesTest, AllowWhatTheyDescribe) {
  PutRows("C1", {{"Red", "4"}, {"2.5"}});
  Put("B1", "=A1*2");
  using Texts = std::vector<const char*>;
  // Texts in the second column are accepted, those in the third refused. Bounds count as inside,
  // so NotBetween 1 and 10 refuses 1. A bound that is an error refuses 5, the blank bound D9
  // counts as 0, and the plain number 40000 is refused where a date is due. List items match by
  // value but heed case: 5.0 matches 5, red does not match Red. For B1<10 the typed value is tried
  // in A1, where B1 = A1*2 turns 4 into 8 but 5 into 10.
  const std::tuple<ValidationRule, Texts, Texts> cases[] = {
      {Rule(WholeNumber, Between, "1", "10"), {"1", "10", "", "=2+3"}, {"5.5", "'5", "11", "=20"}},
      {Rule(Decimal, NotBetween, "1", "10"), {"0.5", "11"}, {"1", "5", "x"}},
      {Rule(Decimal, Equal, "D1"), {"4"}, {"5"}},
      {Rule(Decimal, NotEqual, "1/0"), {}, {"5"}},
      {Rule(Decimal, Greater, "D9"), {"1"}, {"0"}},
      {Rule(Date, GreaterOrEqual, "1/1/2000"), {"1/1/2000"}, {"12/31/1999", "40000"}},
      {Rule(Time, LessOrEqual, "12:00"), {"12:00"}, {"12:01"}},
      {Rule(TextLength, Less, "4"), {"abc"}, {"abcd", "12"}},
      {Rule(List, Between, "Red, 5 ,true"), {"Red", "5.0", "TRUE"}, {"red", "6"}},
      {Rule(List, Between, "=C1:C65536"), {"Red", "2.50", "'2.5"}, {"red", "4"}},
      {Rule(Custom, Between, "B1<10"), {"4", "=2+2"}, {"5"}},
      {Rule(Custom, Between, "1"), {}, {"5"}},
  };
  for (const auto& [rule, valid, invalid] : cases) {
    for (const char* typed : valid) EXPECT_TRUE(Accepts(rule, typed)) << typed;
    for (const char* typed : invalid) EXPECT_FALSE(Accepts(rule, typed)) << typed;
  }
  // Blank input passes by default; with that switched off it fails even a rule that 0 would meet.
  ValidationRule strict = Rule(WholeNumber, Less, "9");
  strict.SetIgnoreBlank(false);
  EXPECT_FALSE(Accepts(strict, ""));
}

TEST_F(ValidationRulesTest, ATrialLeavesNoTrace) {
  Put("B2", "=A1&\"!\"");
  const ValidationRule rule = Rule(Custom, Between, "B2=\"new!\"");
  EXPECT_TRUE(Accepts(rule, "new"));
  // Row 0 did not exist before the trial put a value in A1, and must not remain afterwards.
  EXPECT_FALSE(sheet().HasRow(0));
  Put("A1", "=\"old\"");
  EXPECT_TRUE(Accepts(rule, "new"));
  EXPECT_EQ(Source("A1"), "=\"old\"");
  EXPECT_EQ(Shown("B2"), "old!");
}

TEST_F(ValidationRulesTest, TheAlertFollowsItsStyle) {
  ValidationRule rule = Rule(Decimal, Less, "0");
  EXPECT_FALSE(Accepts(rule, "1"));
  EXPECT_EQ(ui.messages.back().text, u"The value you entered is not valid.");
  EXPECT_EQ(ui.messages.back().caption, u"Halvur Qalt Spreadsheet");

  rule.error_message = u"Too big.";
  // The answers are used in order: Yes and No for the warning, Ok and Cancel for the information,
  // so the first call of each pair lets the value in.
  ui.answers = {Answer::Yes, Answer::No, Answer::Ok, Answer::Cancel};
  for (const auto style : {ValidationErrorStyle::Warning, ValidationErrorStyle::Information}) {
    rule.SetErrorStyle(style);
    EXPECT_TRUE(Accepts(rule, "1"));
    EXPECT_FALSE(Accepts(rule, "1"));
  }
  rule.SetShowErrorAlert(false);
  EXPECT_FALSE(Accepts(rule, "1"));
  // One plain refusal and four answered alerts; the call with the alert switched off adds none.
  ASSERT_EQ(ui.messages.size(), 5);
  EXPECT_EQ(ui.messages[1].text, u"Too big. Continue?");
}

TEST_F(ValidationRulesTest, ReadAListSource) {
  ValidationRule rule;
  ASSERT_TRUE(rule.ParseListSource(u" Red, Green ,,Blue", true));
  EXPECT_EQ(std::vector(rule.items.begin(), rule.items.end()),
            (std::vector<std::u16string>{u"Red", u"Green", u"Blue"}));
  EXPECT_TRUE(rule.ParseListSource(u" =Sheet2!A1:E1", true));
  EXPECT_TRUE(rule.items.empty());
  // The flag decides whether a block of several rows and columns is turned down: A1:B5 passes here
  // and fails in the loop below.
  EXPECT_TRUE(rule.ParseListSource(u"=A1:B5", false));
  for (const char16_t* source : {u" , ", u"=A1:B5", u"=7", u"=A1:"}) {
    EXPECT_FALSE(rule.ParseListSource(source, true));
    EXPECT_EQ(ErrorStatus::Clear(), Error::InvalidListSource);
  }
}

TEST_F(ValidationRulesTest, ApplyToAllChangesEveryAreaOfTheRule) {
  InstallEditPrimitives();
  ValidationList& list = sheet().validations;
  for (const char* area : {"A1:A5", "C1:C5"}) {
    list.ApplyWithUndo(history, Area(area), Rule(Decimal, Less, "1"), false);
  }
  // The area is just A1, yet the last argument carries the change to C5, whose equal rule came
  // from a separate call.
  list.ApplyWithUndo(history, Area("A1:A1"), Rule(Decimal, Greater, "1"), true);
  EXPECT_EQ(list.RuleForCell(At("C5"))->GetOperator(), Greater);
  EXPECT_EQ(history.GetUndoDescription(), u"Validation");
}

TEST_F(ValidationRulesTest, UndoAndRedoGiveBackTheExactList) {
  InstallEditPrimitives();
  std::string many_items;
  for (int item = 0; item < 1000; ++item) many_items += std::to_string(item) + ",";
  const ValidationRule rules[] = {Rule(Decimal, Between, "1", "2"), Rule(Custom, Equal, "A1=\"x\""),
                                  Rule(List, Equal, many_items.c_str())};
  ValidationList& list = sheet().validations;
  const auto describe = [&] {
    std::string text;
    for (const ValidationArea& item : list) {
      // A rule equal to none of the three gives the index 3, so it shows up in the text as a
      // difference.
      const auto* same = std::ranges::find_if(rules, [&](auto& r) { return r.Equals(*item.rule); });
      text += Narrow(item.area.ToText()) + "=" + std::to_string(same - rules) + " ";
    }
    return text;
  };

  std::mt19937 random(1);
  const auto cell = [&] { return CellPosition{int(random() % 4), int(random() % 4)}; };
  for (int round = 0; round < 30; ++round) {
    // states[n] describes the list after n steps. A round takes exactly kMaxSteps, so the history
    // still holds all of them when the undoing starts, and the next round goes on from the redone
    // list.
    std::vector<std::string> states{describe()};
    for (int step = 0; step < UndoHistory::kMaxSteps; ++step) {
      const CellRange area = CellRange::Between(cell(), cell());
      ui.SelectRange(area);
      list.ApplyWithUndo(history, area, rules[random() % std::size(rules)], random() % 2);
      states.push_back(describe());
    }
    for (int step = UndoHistory::kMaxSteps - 1; step >= 0; --step) {
      history.Undo();
      ASSERT_EQ(describe(), states[step]);
    }
    for (int step = 1; step <= UndoHistory::kMaxSteps; ++step) {
      history.Redo();
      ASSERT_EQ(describe(), states[step]);
    }
  }
}

}  // namespace
}  // namespace qalt
