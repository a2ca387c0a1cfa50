/*
 * Plays the commands that insert functions, characters, names and earlier column entries, and
 * checks the formula text, the shown result and the message boxes. What a dialog inserts goes into
 * the entry being typed, at the caret or over the selected text, and a later Enter stores it and
 * moves down a cell. Sources and results are often joined into one string, so one comparison
 * covers both.
 */
#include "resources/dialogs/insert.h"

#include <gmock/gmock.h>

#include "support/app_test.h"

namespace qalt {
namespace {

using testing::ElementsAre;
using InsertTest = AppTest;

TEST_F(InsertTest, AFunctionLeavesTheCaretWhereItsArgumentsGo) {
  // The recently used functions start as Sum, If and Average.
  Play({Command::InsertFunction, "key Right", Focus(FunctionControl::List), "key Down Down Enter",
        "type 1,", Command::AutoSum, "type 2,3", "key Enter"});
  // Average is the third recent function. The caret stands between its brackets, so the sum lands
  // inside as the second argument.
  EXPECT_EQ(Source("A1"), "=Average(1,Sum(2,3))");

  // Having just been used, Average now heads the list, and Enter alone picks it.
  Play({"type =2*", Command::InsertFunction,
        [] { EXPECT_THAT(Text(FunctionControl::List), testing::StartsWith("Average(")); },
        "key Enter", "type 4", "key Enter"});
  EXPECT_EQ(Source("A2"), "=2*Average(4)");
}

TEST_F(InsertTest, ACharacterReplacesTheSelection) {
  Play({"enter A1 old", "select A1", "key Enter", Command::InsertChar, "key Escape",
        Command::InsertChar, "key Down Down Down Down Enter", Command::InsertMinus, "type 1",
        Command::InsertDecimalSeparator, "type 5", "key Enter"});
  // The picked character is the equals sign. It takes the place of "old", so the rest is read as a
  // formula.
  EXPECT_EQ(Source("A1"), "=-1.5");
}

TEST_F(InsertTest, NamesAreDefinedInsertedAndDeleted) {
  Play({"enter B2 7", "select B2", Command::DefineName,
        [] { EXPECT_EQ(Text(DefineNameControl::RefersTo), "=$B$2"); }, "type 1st",
        DialogCommand::Add, "key Ctrl+a", "type Seven", "key SoftLeft", "select A1",
        Command::InsertName, "key Enter", "type *2", "key Enter"});
  EXPECT_THAT(TakeBoxes(), ElementsAre("Invalid name"));
  // 1st is refused with a box, after which Seven is defined for B2, so the result is 7*2 = 14.
  EXPECT_EQ(Source("A1") + Shown("A1"), "=Seven*214");

  Play({Command::DefineName, Focus(DefineNameControl::List), "key Down", DialogCommand::Delete,
        "key SoftLeft"});
  // The formula still names Seven after the deletion.
  EXPECT_EQ(Shown("A1"), "!!Name");
}

TEST_F(InsertTest, ANameThatReadsAsSomethingElseIsRefused) {
  for (const char* name : {"Sum", "sheet1", "B2", "True", "then", "Sum("}) {
    Play({Command::DefineName, std::string("type ") + name, DialogCommand::Add, "key Escape"});
    EXPECT_EQ(TakeBoxes().size(), 1) << name;
    // Defining Total again in each round brings no box and no second entry.
    Play({Command::DefineName, "type Total", DialogCommand::Add, "key Escape"});
  }
  EXPECT_THAT(TakeBoxes(), testing::IsEmpty());
  EXPECT_EQ(CurrentWorkbook().names.size(), 1);
  Play({"enter C1 =Sum(Total)+Sheet1!B2"});
  EXPECT_EQ(Shown("C1"), "0");
}

TEST_F(InsertTest, ABuiltInNameReadsAndCompilesAsItsText) {
  // The name is stored as a single control character but read and compiled as Print_Area.
  CurrentWorkbook().names.Define(u"\x06", u"=$B$2");
  Play({"enter B2 7", "select A1", Command::InsertName, "key Enter Enter"});
  EXPECT_EQ(Source("A1") + Shown("A1"), "=Print_Area7");
}

TEST_F(InsertTest, QuickEntryOffersEachTextOfTheColumnOnceInOrder) {
  TestDocument::PutRows("A1", {{"pear"}, {"Apple"}, {"=1"}, {"apple"}, {"12"}});
  Play({"select A6", Command::QuickEntry, "key Down Down Enter"});
  // The text apple counts as a repeat of Apple, and Apple sorts before pear whatever its case.
  EXPECT_EQ(Shown("A6") + Active(), "pearA7");
}

TEST_F(InsertTest, ALockedCellTakesNothing) {
  TestDocument::Put("A2", "text");
  CurrentWorkbook().names.Define(u"One", u"=1");
  ActiveSheet().is_protected = true;
  Play({Command::AutoSum, Command::InsertFunction, Command::InsertName, "key Enter",
        Command::QuickEntry});
  // One box for each of the four commands, and none of them leaves the editor open.
  EXPECT_THAT(TakeBoxes(), testing::AllOf(testing::SizeIs(4), testing::Each("Locked cell")));
  EXPECT_FALSE(App().editor.editing());
}

}  // namespace
}  // namespace qalt
