/*
 * Runs a seeded random user against the whole program. The seed picks the screen, the locale and
 * the keys, and the clock stands still, so that a session can be repeated. PressKeys installs an
 * input hook that asks the user for a line and plays it whenever the program waits, also inside
 * dialogs. A tally shared by all sessions counts keys and dialogs.
 */
#include "random_keys/random_session.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>

#include "platform/clock.h"
#include "platform/locale.h"

namespace qalt {
namespace {

namespace automation = platform::automation;

// Base 0 also accepts hexadecimal such as 0x10. Text that is set but holds no number gives 0, not
// `otherwise`.
unsigned NumberFromEnvironment(const char* name, unsigned otherwise) {
  const char* text = std::getenv(name);
  return text ? std::strtoul(text, nullptr, 0) : otherwise;
}

// A key line has one space before each key, so "key Up Down" counts 2; "type abc" counts 3. Other
// lines press nothing and count 0.
int KeysIn(std::string_view line) {
  if (line.starts_with("key")) return static_cast<int>(std::ranges::count(line, ' '));
  if (!line.starts_with("type")) return 0;
  return static_cast<int>(Wide(line.substr(line.find(' ') + 1)).size());
}

class Tally : public testing::Environment {
 public:
  int keys = 0;
  std::map<int, int> arrivals;  // By the dialog's id.

 private:
  void TearDown() override {
    std::printf("keys %d\n", keys);
    for (const auto& [dialog, count] : arrivals) std::printf("dialog-%d %d\n", dialog, count);
  }
};

// GoogleTest owns and deletes the object, and calls its TearDown once after all tests.
Tally& tally = *static_cast<Tally*>(testing::AddGlobalTestEnvironment(new Tally));

}  // namespace

testing::internal::ParamGenerator<unsigned> RandomSession::Seeds(unsigned usual_count) {
  const unsigned first = NumberFromEnvironment("QALT_FIRST_SEED", 0);
  // The end of the range is exclusive: first seed 8 with 4 sessions gives 8 to 11.
  return testing::Range(first, first + NumberFromEnvironment("QALT_SESSIONS", usual_count));
}

RandomSession::RandomSession() {
  platform::SetTime(platform::SystemTime{.year = 2024, .month = 2, .day_of_week = 4, .day = 29});
  // The file browser walks wherever it is led, and tasks delete what they are told to.
  platform::UserFolders folders = platform::CurrentUserFolders();
  folders.fence = sandbox.root();
  platform::SetUserFolders(folders);
}

RandomSession::~RandomSession() { platform::SetTime(std::nullopt); }

void RandomSession::Start(const std::string& name) {
  constexpr platform::Size kSmallKeypadScreen{176, 220};
  constexpr platform::Size kScreens[] = {platform::kKeyboardScreen, kKeypadScreen,
                                         platform::kKeyboardScreen, kSmallKeypadScreen};
  constexpr unsigned kGermanPeriod = 7;
  // Seeds 6, 13, 20 and so on run in German. The screens repeat every four seeds, so four seeds in
  // a row cover them all.
  platform::SetLocale((GetParam() + 1) % kGermanPeriod == 0 ? "de_DE" : "en_US");
  Restart(kScreens[GetParam() % std::size(kScreens)], name.empty() ? u"" : sandbox.Path(name));
}

void RandomSession::PressKeys(int count, RandomUser::Taboo taboo,
                              const std::function<void()>& look) {
  const bool traces = NumberFromEnvironment("QALT_TRACE", 0) != 0;
  ScriptPlayer player([&](const std::string& box) {
    if (traces) std::fprintf(stderr, "# %s\n", box.c_str());
  });
  RandomUser user(GetParam(), std::move(taboo));
  // The tally runs on across sessions, so the end is counted from its present value.
  const int last_key = tally.keys + count;
  const auto is_over = [&] { return tally.keys >= last_key || HasFailure(); };
  platform::Id dialog;

  automation::SetInputHook([&] {
    // Looking comes before the check, so that a failure found by `look` ends the session before
    // another line is played.
    look();
    if (is_over()) return platform::Quit();
    const automation::WindowDescription top = Top();
    // A message box leaves `dialog` as it was, so returning from the box to its dialog is not a
    // new arrival.
    if (top.kind != automation::WindowKind::MessageBox &&
        std::exchange(dialog, top.dialog) != top.dialog) {
      ++tally.arrivals[dialog.value()];
    }
    const std::string line = user.NextLine(top);
    if (traces) {
      std::fprintf(stderr, "# %.2f s, %s\n%s\n", 1.0 * std::clock() / CLOCKS_PER_SEC,
                   Narrow(top.kind == automation::WindowKind::Main
                              ? ActiveSheet().name + u"!" + ActiveSheet().selection.range.ToText()
                              : top.caption)
                       .c_str(),
                   line.c_str());
    }
    // Counted before playing, because the line may open a modal loop that calls this hook again
    // before PlayLine returns.
    tally.keys += KeysIn(line);
    EXPECT_TRUE(player.PlayLine(line)) << line;
  });
  // The loop also ends when the random user closes the program, so it is entered again until
  // enough keys are pressed or a check fails.
  while (!is_over()) {
    if (!App().workbook_shown()) Start("busy.qx");
    automation::SetBoxAnswers(automation::BoxAnswers::Manual);
    platform::RunEventLoop();
  }
  // The hook refers to locals of this function and must not outlive it.
  automation::SetInputHook({});
}

}  // namespace qalt
