/*
 * Drives dialogs and a property sheet by simulated keys and taps. Play takes a list of steps: the
 * first one runs the dialog or sheet, and the following ones send input or check the state it has
 * led to. Sample records callbacks in heard, so a test can compare both the state of the controls
 * and the order of the notifications. The three templates share one set of ids and one OnInit, so
 * its setters also meet ids that the form at hand lacks.
 */
#include "platform/window/dialog.h"

#include <gmock/gmock.h>

#include "platform/window/window_test.h"

namespace qalt::platform {
namespace {

using namespace controls;
using testing::ElementsAre;
using DialogTest = WindowTest;

// Counts up from 100, so kBold is 102 and kOr 108, the numbers that appear in heard.
enum Field { kName = 100, kKind, kBold, kHidden, kItems, kSource, kChoice, kAnd, kOr, kChart };

constexpr ControlTemplate kFormControls[] = {
    Label(u"Name:"), Edit(kName, 5),           Label(u"Kind:"),
    Spinner(kKind),  CheckBox(kBold, u"Bold"), Edit(kHidden),
    List(kItems),    Radio(kAnd, u"And"),      Radio(kOr, u"Or")};
constexpr ControlTemplate kTextControls[] = {MultiLineEdit(kSource, 8), Combo(kChoice)};
constexpr ControlTemplate kChartControls[] = {Picture(kChart)};
constexpr DialogTemplate kForm{1, u"Form", kFormControls};
constexpr DialogTemplate kText{2, u"Text", kTextControls};
constexpr DialogTemplate kPicture{3, u"Picture", kChartControls};

// Writes down what it hears.
class Sample : public Dialog {
 public:
  using Dialog::Dialog;

  std::vector<std::string> heard;
  std::optional<Point> last_tap;
  bool accepts = true;

 private:
  void OnInit() override {
    SetSoftKeys({{u"OK", kOk}, {u"Cancel", kCancel}});
    SetText(kName, u"old");
    SetCheckState(kBold, CheckState::Indeterminate);
    SetChecked(kAnd, true);
    Show(kHidden, false);
    for (const Field list : {kKind, kItems, kChoice}) {
      for (const auto* text : {u"one", u"two", u"three"}) AddItem(list, text);
      Select(list, 0);
    }
  }
  void OnCommand(Id id) override { heard.push_back("command " + std::to_string(id.value())); }
  void OnSelectionChange(Id list) override {
    heard.push_back("select " + std::to_string(Selection(list)));
  }
  void OnLabelEdited(Id list, int index, std::u16string_view text) override {
    SetItemText(list, index, text);
  }
  void OnDraw(DeviceContext&, const Rect&, std::optional<Point> tap) override { last_tap = tap; }
  void OnLeave() override { heard.emplace_back("leave"); }
  bool OnApply() override {
    heard.emplace_back("apply");
    return accepts;
  }
};

TEST_F(DialogTest, EveryControlWorksFromTheKeysAlone) {
  Sample dialog(kForm);
  Id result;
  // Text in kName stops at 5 characters. Left at the first spinner item wraps to the last, select
  // 2, and Up in the opened list gives select 1. The box goes from mixed to checked to unchecked,
  // with one command 102 each. Of the five Downs, one enters the list past the hidden edit, two
  // select its items and two lead to kOr.
  Play({[&] { result = dialog.Run(); }, Type(u"too long"),
        Keys({u"Down", u"Left", u"Space", u"Up", u"Enter"}),  // The spinner, turned and opened.
        Keys({u"Tab", u"Enter", u"Space"}),                   // Never mixed again.
        Keys({u"Down", u"Down", u"Down", u"Down", u"Down", u"Space"}),
        [&] {
          EXPECT_EQ(dialog.Text(kName), u"too l");
          EXPECT_EQ(dialog.Text(kKind), u"two");
          EXPECT_EQ(dialog.GetCheckState(kBold), CheckState::Unchecked);
          EXPECT_EQ(dialog.Text(kItems), u"three");
          EXPECT_TRUE(dialog.IsChecked(kOr) && !dialog.IsChecked(kAnd));
        },
        Keys({u"Down", u"Enter"})});
  EXPECT_EQ(result, kOk);
  EXPECT_THAT(dialog.heard, ElementsAre("select 2", "select 1", "command 102", "command 102",
                                        "select 1", "select 2", "command 108"));
}

TEST_F(DialogTest, TheFocusLeavesAControlThatIsDisabledAndFollowsTaps) {
  Sample dialog(kForm);
  Play({[&] { dialog.Run(); }, [&] { dialog.Enable(kName, false); },
        [] {
          EXPECT_EQ(Top().focus, Id(kKind));
          EXPECT_FALSE(Top().controls.front().enabled);
        },
        Tap({100, 118}), [&] { EXPECT_EQ(Top().focus, Id(kItems)); }});
  EXPECT_THAT(dialog.heard, ElementsAre("select 1"));
}

TEST_F(DialogTest, BackCancelsUnlessItIsSentToTheFocus) {
  Sample dialog(kForm);
  Id result;
  // In the second run OnInit has set old again, and Back after End deletes the last letter instead
  // of closing the dialog.
  Play({[&] { result = dialog.Run(); }, Keys({u"Back"}), [&] { EXPECT_EQ(result, kCancel); },
        [&] { dialog.Run(); }, [&] { dialog.SendBackToFocus(); },
        Keys({u"End", u"Back", u"Down", u"Back"}), [&] { EXPECT_EQ(dialog.Text(kName), u"ol"); }});
}

TEST_F(DialogTest, ALabelEditEndsWithEnterOrASoftKeyAndIsDroppedByEscape) {
  Sample dialog(kForm);
  const Step edit = [&] { dialog.EditItemLabel(kItems, 1, u"two", 4); };
  const auto reads = [&](std::u16string_view text) -> Step {
    // text is copied because the step runs after this call has returned; the captured dialog
    // outlives it.
    return [&, text] { EXPECT_EQ(dialog.Text(kItems), text); };
  };
  Play({[&] { dialog.Run(); }, edit, Type(u"other"), Keys({u"Enter"}), reads(u"othe"),  //
        edit, Type(u"x"), Keys({u"Escape"}), reads(u"othe"),                            //
        [&] {
          dialog.SetSoftKeys({.left = {u"Stay", 9}});
        },
        edit, Keys({u"y", u"SoftLeft"}), reads(u"y")});
}

TEST_F(DialogTest, AMultiLineEditCountsALineBreakAsTwoCharacters) {
  Sample dialog(kText);
  // The limit is 8. Two lines with their breaks take 6 and c makes 7, so the third Enter, which
  // needs 2, is refused, while d still fits and e does not.
  Play({[&] { dialog.Run(); }, Keys({u"a", u"Enter", u"b", u"Enter", u"c", u"Enter", u"d", u"e"}),
        [&] {
          EXPECT_EQ(dialog.Text(kSource), u"a\r\nb\r\ncd");
          dialog.SetTextSelection(kSource, {3, 7});
          // Units 3 to 6, which are b, the break and c, go away and leave 4, so 4 of the 6 digits
          // fit. The caret ends at 3 + 4 = 7.
          dialog.ReplaceSelection(kSource, u"123456");
          EXPECT_EQ(dialog.Text(kSource), u"a\r\n1234d");
          EXPECT_EQ(dialog.GetTextSelection(kSource), (TextSelection{7, 7}));
        },
        Keys({u"Down", u"Enter", u"Down", u"Enter", u"End", u"!"}),
        [&] { EXPECT_EQ(dialog.Text(kChoice), u"two!"); }});
}

TEST_F(DialogTest, APictureIsRedrawnForATap) {
  Sample dialog(kPicture);
  Play({[&] { dialog.Run(); }, Tap({50, 60}),
        [&] {
          // The tap at (50, 60) arrives relative to the picture, whose corner is at (6, 26).
          EXPECT_EQ(dialog.last_tap, (Point{44, 34}));
        },
        [&] { dialog.Invalidate(kChart); }, [&] { EXPECT_EQ(dialog.last_tap, std::nullopt); }});
}

TEST_F(DialogTest, ASheetAppliesThePagesThatWereShownAndStaysAtOneThatRefuses) {
  Sample first(kForm);
  Sample second(kText);
  Sample unseen(kPicture);
  Dialog* const pages[] = {&first, &second, &unseen};
  first.accepts = false;
  bool accepted = false;
  // Opens at the second page. The keys show the first and then the second again. SoftLeft makes
  // the second leave and applies the first, which refuses, so the first is shown and the second is
  // not applied. The next SoftLeft applies both.
  Play({[&] { accepted = RunPropertySheet(u"Sheet", pages, 1); }, Keys({u"Up", u"Left"}),
        [] { EXPECT_EQ(Top().dialog, kForm.id); }, Keys({u"Ctrl+Tab", u"SoftLeft"}),
        [&] {
          EXPECT_EQ(Top().dialog, kForm.id);
          first.accepts = true;
        },
        Keys({u"SoftLeft"})});
  EXPECT_TRUE(accepted);
  EXPECT_THAT(first.heard, ElementsAre("leave", "apply", "leave", "apply"));
  EXPECT_THAT(second.heard, ElementsAre("leave", "leave", "apply"));
  EXPECT_THAT(unseen.heard, ElementsAre());
}

}  // namespace
}  // namespace qalt::platform
