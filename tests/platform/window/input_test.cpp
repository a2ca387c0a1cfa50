/*
 * Drives the window, its menus, boxes, edit control, picture view, clipboard and single-instance
 * channel with simulated input, and checks what reaches the program. Most tests pass steps to Play
 * and then compare the events that the fixture has recorded. A step that opens a box does not
 * return until the box closes, so the steps after it run inside the box's own loop.
 */
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include <gmock/gmock.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/window/clipboard.h"
#include "platform/window/message_box.h"
#include "platform/window/picture_view.h"
#include "platform/window/single_instance.h"
#include "platform/window/window_test.h"
#include "support/sandbox.h"

namespace qalt::platform {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using InputTest = WindowTest;

TEST_F(InputTest, MenusAreWorkedByKeysAndTaps) {
  const MenuItem submenu{u"More", kNoId, {{u"Deep", 21}, {u"Deeper", 22}}};
  window.SetSoftKeys(
      {.left = {u"Plain", 10},
       .right = {u"Menu", 11, {{u"Gray", 12}, {u"First", 13}, {}, submenu, {u"Last", 14}}}});
  // These edits find their items by id, even inside the submenu, which ends up as Between (23) and
  // Deeper (22).
  window.soft_keys().Enable(12, false);
  window.soft_keys().InsertBefore(22, {u"Between", 23});
  window.soft_keys().Remove(21);

  // Selection passes over grayed items and the separator and wraps around. F4 opens the menu on
  // First, since Gray is disabled; Up goes round to Last (14), while Down lands on More, where
  // Right or Enter opens the submenu. Back leaves only the submenu, so a further Down reaches
  // Last.
  const std::pair<std::vector<std::u16string_view>, std::vector<int>> cases[] = {
      {{u"SoftLeft"}, {10}},
      {{u"SoftRight", u"Enter"}, {13}},
      {{u"F4", u"Up", u"Enter"}, {14}},
      {{u"F4", u"Down", u"Right", u"Enter"}, {23}},
      {{u"F4", u"Down", u"Enter", u"Back", u"Down", u"Enter"}, {14}},
      {{u"F4", u"Escape"}, {}},
      {{u"F4", u"F4"}, {}},
      {{u"F4", u"F3"}, {10}},
  };
  for (const auto& [presses, expected] : cases) {
    commands.clear();
    Play({Keys(presses), [] { EXPECT_THAT(Top().menu, IsEmpty()); }});
    EXPECT_EQ(commands, expected);
  }
  // Keys that work a menu must not reach the window as key events too.
  EXPECT_THAT(keys, IsEmpty());

  commands.clear();
  // The taps open the menu, choose Last just above the soft key, open the menu again, close it by
  // a tap outside, and press the left soft key. Hence 14, then 10.
  Play({Tap({300, 230}), Tap({300, 208}), Tap({300, 230}), Tap({10, 30}), Tap({10, 230})});
  EXPECT_THAT(commands, ElementsAre(14, 10));
}

TEST_F(InputTest, BoxesAnswerTheirKeys) {
  const struct {
    Message message;
    std::u16string_view key;
    Answer answer;
  } cases[] = {
      {{u"?", MessageButtons::Ok}, u"Escape", Answer::Ok},
      {{u"?", MessageButtons::OkCancel}, u"SoftRight", Answer::Cancel},
      {{u"?", MessageButtons::YesNo}, u"Enter", Answer::Yes},
      {{u"?", MessageButtons::YesNo}, u"Back", Answer::No},
      {{u"?", MessageButtons::YesNoCancel}, u"Escape", Answer::Cancel},
      {{.buttons = MessageButtons::YesNo, .default_is_no = true}, u"Enter", Answer::No},
      {{.buttons = MessageButtons::YesNo, .default_is_no = true}, u"SoftLeft", Answer::Yes},
  };
  for (const auto& row : cases) {
    std::optional<Answer> answer;
    // The key is pressed inside the box's loop. If it failed to close the box, the last step would
    // run there too and find `answer` still empty.
    Play({[&] { answer = ShowMessageBox(row.message); }, Keys({row.key}),
          [&] { EXPECT_EQ(answer, row.answer); }});
  }
}

TEST_F(InputTest, QuittingUnwindsEveryModalLoop) {
  std::vector<Answer> answers;
  const Step ask = [&] { answers.push_back(ShowMessageBox({u"?", MessageButtons::YesNo})); };
  // The second box opens inside the loop of the first. Then the steps run out and Play quits,
  // which must end both loops, each with No.
  Play({ask, ask});
  EXPECT_THAT(answers, ElementsAre(Answer::No, Answer::No));
  EXPECT_EQ(Top().kind, automation::WindowKind::Main);
}

TEST_F(InputTest, EditControlAsksItsProcedureAndMayBeDestroyedByIt) {
  std::optional<EditControl> edit;
  std::u16string committed;
  edit.emplace(window, Rect{0, 0, 100, 17}, [&](const EditEvent& event) {
    const auto* key = std::get_if<KeyEvent>(&event);
    if (key && key->press.key == Key::Enter) {
      committed = edit->Text();
      // This destroys the control during its own callback, so what follows may use only the event
      // and no longer `edit`.
      edit.reset();
    }
    return key && key->press.text == u"x";
  });
  edit->SetText(u"a\r\nb");
  // The procedure swallows x, and Back removes e, leaving a, CR, LF, b, c, d and the emoji. The
  // emoji takes two UTF-16 units, so Shift+Left selects 6 to 8. Down comes before the control is
  // tapped and Up after it is gone, so the window gets both.
  Play({Keys({u"Down"}), Tap({90, 28}), Type(u"cxd\U0001F600e"), Keys({u"Back", u"Shift+Left"}),
        [] { ShowMessageBox({u"The selection outlasts a box."}); }, Keys({u"Enter"}),
        [&] {
          EXPECT_EQ(edit->Selection(), (TextSelection{6, 8}));
        },
        Keys({u"Enter", u"Up"})});
  EXPECT_EQ(committed, u"a\r\nbcd\U0001F600");
  EXPECT_THAT(keys, ElementsAre(Key::Down, Key::Up));
}

TEST_F(InputTest, PollingTakesATapAndHoldsBackAllElse) {
  bool called = false;
  Play({[&] {
    PostCall([&] { called = true; });
    Keys({u"Left"})();
    EXPECT_FALSE(TakePendingTap());
    Keys({u"Escape", u"Right"})();
    // Escape counts as a tap here. Right, pressed after it, stays queued for the window, and the
    // posted call also waits until the step is over.
    EXPECT_TRUE(TakePendingTap());
    EXPECT_FALSE(TakePendingTap());
    EXPECT_FALSE(called);
  }});
  EXPECT_TRUE(called);
  EXPECT_THAT(keys, ElementsAre(Key::Right));
}

TEST_F(InputTest, ATimerClosesThePictureWithoutInput) {
  const Sandbox sandbox;
  ASSERT_TRUE(automation::SaveScreenshot(sandbox.Path("picture.jpg")));
  PictureView view(u"Picture");
  EXPECT_FALSE(view.Load(sandbox.Write("broken.png", "no picture")));
  EXPECT_TRUE(view.Load(sandbox.Path("picture.jpg")));

  automation::WindowKind on_top{};
  // No input is played, so Run returns only because this timer closes the view.
  Timer timer(1, [&] {
    on_top = Top().kind;
    view.Close();
  });
  timer.Start(std::chrono::milliseconds(5));
  view.Run();
  EXPECT_EQ(on_top, automation::WindowKind::Picture);
}

TEST_F(InputTest, RequestsFromOutsideDoNotReachUnderABox) {
  const std::string name = Sandbox().HostPath("a name that no other process has");
  SingleInstance first(name);
  EXPECT_FALSE(first.HandOver({}));
  const Step idle = [] {};
  // The idle steps give the request time to arrive while the box is open. The first close request
  // goes to the box and the second to the window, so just one is counted.
  Play({[] { ShowMessageBox({u"Busy"}); },
        [&] { EXPECT_TRUE(SingleInstance(name).HandOver(u"book.qx")); }, idle, idle, idle,
        [&] { EXPECT_THAT(opened, IsEmpty()); }, automation::RequestClose,
        [&] { EXPECT_EQ(close_requests, 0); }, automation::RequestClose});
  EXPECT_THAT(opened, ElementsAre(FullPath(u"book.qx")));
  EXPECT_EQ(close_requests, 1);
}

TEST_F(InputTest, RequestsThatMakeNoSenseAreDropped) {
  const Sandbox sandbox;
  const std::string private_folder = sandbox.HostPath("..");
  // The variable is set only while the instance is created, so that its socket lands in a folder
  // where the loop below can find it.
  setenv("XDG_RUNTIME_DIR", private_folder.c_str(), /*replace=*/1);
  const SingleInstance first("first");
  unsetenv("XDG_RUNTIME_DIR");

  sockaddr_un address{.sun_family = AF_UNIX};
  for (const auto& entry : std::filesystem::directory_iterator(private_folder)) {
    if (entry.is_socket()) entry.path().native().copy(address.sun_path, sizeof address.sun_path);
  }
  const int sender = socket(AF_UNIX, SOCK_DGRAM, 0);
  ASSERT_EQ(connect(sender, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  const auto request = [&](uint32_t stated_size, std::u16string_view text) {
    return [=] {
      const uint32_t header[] = {23456, stated_size};
      std::string bytes(reinterpret_cast<const char*>(header), sizeof header);
      bytes.append(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t));
      send(sender, bytes.data(), bytes.size(), 0);
    };
  };
  using namespace std::string_view_literals;
  const Step idle = [] {};
  // A request states the size of its text in bytes, including the closing null. The first four
  // state too much, lack the null, have a null inside, or hold nothing but the null. Only the last
  // is valid: d and its null make 4 bytes. The sv suffix keeps nulls that a plain literal would
  // lose.
  Play({request(UINT32_MAX, u"a\0"sv), request(4, u"bb"), request(8, u"c\0c\0"sv),
        request(2, u"\0"sv), request(4, u"d\0"sv), idle, idle, idle});
  close(sender);
  EXPECT_THAT(opened, ElementsAre(u"d"));
}

TEST_F(InputTest, ClipboardTextIsMadeOnceAndOnlyOnRequest) {
  const std::vector<uint8_t> bytes = {1, 0, 255};
  int renders = 0;
  ASSERT_TRUE(SetClipboard("CF_TEST", bytes, [&] {
    ++renders;
    return u"a\tb\r\n";
  }));
  // Neither asking whether there is text nor reading other formats may run the renderer.
  EXPECT_TRUE(ClipboardHasText());
  EXPECT_EQ(ClipboardBytes("CF_TEST"), bytes);
  EXPECT_EQ(ClipboardBytes("CF_OTHER"), std::nullopt);
  EXPECT_EQ(renders, 0);
  RenderClipboard();
  EXPECT_EQ(renders, 1);
  EXPECT_EQ(ClipboardText(), u"a\tb\r\n");
  EXPECT_EQ(renders, 1);
}

}  // namespace
}  // namespace qalt::platform
