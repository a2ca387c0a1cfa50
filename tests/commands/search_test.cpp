/*
 * Drives the Find and Replace dialogs with scripted steps and checks which cells they stop at or
 * change. FindFrom sums up a whole search as one string of visited cells, so a test compares order
 * and count at once. Find's text and options carry over from one search to the next within a test.
 */
#include "resources/dialogs/search.h"

#include <gmock/gmock.h>

#include "support/app_test.h"

namespace qalt {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class SearchTest : public AppTest {
 protected:
  // The cells that Find stops at, until it finds no more.
  std::string FindFrom(const std::string& start, std::vector<Step> in_dialog) {
    std::string visited;
    in_dialog.insert(in_dialog.begin(), {"select " + start, Command::Find});
    in_dialog.push_back("key SoftLeft");
    // The cap ends a search that would go round for ever; the box expected below is then missing
    // and the test fails. Once the dialog has closed, the remaining steps do nothing.
    constexpr int kMostStops = 20;
    for (int stop = 0; stop < kMostStops; ++stop) {
      in_dialog.push_back([&] {
        if (Top().kind == platform::automation::WindowKind::Main) return;
        visited += Active() + " ";
        platform::automation::PressKey({platform::Key::SoftLeft});
      });
    }
    Play(in_dialog);
    EXPECT_THAT(TakeBoxes(), ElementsAre("No matching data found.")) << start;
    return visited;
  }

  void ReplaceAll(const std::string& text, const std::string& replacement) {
    Play({Command::Replace, "type " + text, Focus(ReplaceControl::Replacement),
          "type " + replacement, "key SoftRight"});
  }
};

TEST_F(SearchTest, FindGoesOnceAroundInEitherOrder) {
  TestDocument::PutRows("A1", {{"apple", "pear", "Pineapple"}, {"x", "APPLE"}, {"apples"}});
  EXPECT_EQ(FindFrom("B2", {"type apple"}), "B2 A3 A1 C1 ");
  EXPECT_EQ(FindFrom("A2", {Focus(FindControl::Order), "key Right"}), "A3 B2 C1 A1 ");
  EXPECT_EQ(FindFrom("B1:C3", {Focus(FindControl::CaseSensitive), "key Space"}), "C1 ");
  // Case sensitivity is still on from the search before, so Space turns it off, and p*e can match
  // the whole of Pineapple.
  EXPECT_EQ(FindFrom("A1", {"type p*e", Focus(FindControl::Wildcards), "key Space",
                            Focus(FindControl::CaseSensitive), "key Space",
                            Focus(FindControl::EntireCells), "key Space"}),
            "C1 ");
}

TEST_F(SearchTest, FindLooksInValuesOrFormulasAndFindsALoneMatchOnce) {
  Play({"enter A2 =6*7", "enter A3 50%"});
  EXPECT_EQ(FindFrom("A1", {"type 50.00%"}), "A3 ");
  EXPECT_EQ(FindFrom("A1", {"type 6*", Focus(FindControl::LookIn), "key Right"}), "A2 ");
}

TEST_F(SearchTest, ReplaceAllPassesThroughOnceWithAStepForEachCell) {
  // The first cell stops matching, and the others match for ever.
  TestDocument::PutRows("A1", {{"ab"}, {"aab"}, {"xAAbab"}});
  ReplaceAll("ab", "b");
  // In xAAbab the matches are Ab and ab, giving xAbb; the new Ab is not searched again.
  EXPECT_EQ(Shown("A1") + " " + Shown("A2") + " " + Shown("A3"), "b ab xAbb");
  Play({Command::Undo});
  EXPECT_EQ(Shown("A2") + " " + Shown("A3"), "ab xAAbab");
  EXPECT_THAT(TakeBoxes(), IsEmpty());
}

TEST_F(SearchTest, ReplaceStopsAtAFormulaThatItWouldBreak) {
  Play({"enter A1 =1+2", "enter A2 =3+Pi()", "enter A3 2+", "select A1"});
  ReplaceAll("+", "*");
  EXPECT_EQ(Source("A1") + Source("A2") + Source("A3"), "=1*2=3*Pi()2*");
  Play({"select A1"});
  ReplaceAll("*", "(");
  EXPECT_THAT(TakeBoxes(), ElementsAre("Unexpected token"));
  // The refused =1(2 leaves A1 as it was, and the pass ends there, so A3 keeps its 2*.
  EXPECT_EQ(Active() + Source("A1") + Source("A3"), "A1=1*22*");
}

TEST_F(SearchTest, ReplaceAsksAtEachMatch) {
  TestDocument::PutRows("A1", {{"aa", "aa", "aa", "aa"}});
  // SoftLeft finds A1, Replace changes one match there and goes on to B1, FindNext passes B1 by,
  // and ReplaceAll works from C1 onwards without going back.
  Play({Command::Replace, "type a", Focus(ReplaceControl::Replacement), "type bb", "key SoftLeft",
        DialogCommand::Replace, DialogCommand::FindNext, DialogCommand::ReplaceAll});
  EXPECT_EQ(Shown("A1") + " " + Shown("B1") + " " + Shown("C1") + " " + Shown("D1"),
            "bba aa bbbb bbbb");
}

}  // namespace
}  // namespace qalt
