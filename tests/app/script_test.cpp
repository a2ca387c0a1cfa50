/*
 * Plays lines of script text against the running application and checks what comes out: printed
 * cells, boxes and screens, the selection, and the answers that boxes return. Steps run in the
 * order given, and a callable may stand between the lines. The last test bypasses Play and reads
 * the result of each line directly.
 */
#include <gmock/gmock.h>

#include "support/app_test.h"

namespace qalt {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

using ScriptTest = AppTest;

TEST_F(ScriptTest, PrintsCellsBoxesAndScreens) {
  CurrentWorkbook().RenameSheet(1, u"My sheet");
  // The formula "=(" is refused, so its box is the first output and C3 is missing from the dump,
  // which lists three cells.
  Play({"enter A1 0.1", "enter B1 =A1/0", "enter 'My sheet'!A2 say \"é\"", "enter C3 =(", "dump",
        "cell Sheet1!Z9", "select B2:C3", "screen"});
  EXPECT_THAT(
      TakeOutput(),
      ElementsAre(
          HasSubstr(R"(", "caption": "Qalt"})"),
          R"({"sheet": 0, "row": 0, "column": 0, "kind": "number", "value": 0.10000000000000001, "text": "0.1"})",
          R"({"sheet": 0, "row": 0, "column": 1, "kind": "error", "value": "!!Div0", "text": "!!Div0", "formula": "=A1/0"})",
          R"({"sheet": 1, "row": 1, "column": 0, "kind": "text", "value": "say \"é\"", "text": "say \"é\""})",
          R"({"sheet": 0, "row": 8, "column": 25, "kind": "empty", "value": null, "text": ""})",
          HasSubstr(
              R"("active": "B2", "selection": "B2:C3", "editing": false, "modified": true)")));
}

TEST_F(ScriptTest, TakesStrayBlanksAndSheetNamesWithoutQuotes) {
  // A reference quotes this name and doubles its apostrophe, while select also takes it bare.
  CurrentWorkbook().RenameSheet(1, u"Q1 '09");
  Play({"  answer no ", "command 40177 ", "enter 'Q1 ''09'!B2 7", "select Sheet1!A1",
        "select Q1 '09!B2 ", "key Down"});
  EXPECT_EQ(Shown("B2"), "7");
  EXPECT_EQ(Selected(), "B3") << "An entry ends the selection mode, as typing does.";
}

TEST_F(ScriptTest, AnAnswerAlsoClosesTheBoxThatIsUp) {
  std::vector<platform::Answer> answers;
  const auto ask = [&] {
    // ShowMessage returns only once a later line has answered, so the answer is recorded after
    // that line.
    answers.push_back(App().ShowMessage({u"Sure?", platform::MessageButtons::YesNo}));
  };
  Play({"answer manual", ask, "answer yes", "answer manual", ask, "answer no", "answer manual",
        "enter A1 =(", "answer no"});
  EXPECT_THAT(answers, ElementsAre(platform::Answer::Yes, platform::Answer::No));
}

TEST_F(ScriptTest, RefusesWhatItCannotCarryOut) {
  // PlayLine reports a refusal through its result, so the output can be dropped.
  ScriptPlayer player([](const std::string&) {});
  for (const char* line :
       {"jump", "key Down Sideways", "command OK", "answer maybe", "select Nowhere!A1",
        "select A1 B2", "enter", "cell 7", "shot /no/such/folder/a.png"}) {
    EXPECT_FALSE(player.PlayLine(line)) << line;
  }
}

}  // namespace
}  // namespace qalt
