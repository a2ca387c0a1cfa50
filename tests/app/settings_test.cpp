/*
 * Checks that settings survive a restart through the registry, that unusable stored values give
 * way to defaults, and how the lists of used functions and recent files reorder themselves. The
 * settings tests change the application or the registry, restart, and then read the settings
 * again. The two list tests need no running application.
 */
#include <gmock/gmock.h>

#include "platform/registry.h"
#include "support/app_test.h"

namespace qalt {
namespace {

using platform::kApplicationKey;
using platform::RegistryKey;
using testing::ElementsAre;

using SettingsTest = AppTest;

// Fetches the settings anew on each call, so it also holds after a restart. In the used functions,
// -1 marks a free slot.
void ExpectDefaults() {
  const Settings& settings = App().settings;
  EXPECT_FALSE(settings.show_formula_bar);
  EXPECT_EQ(settings.move_after_enter, MoveAfterEnter::Down);
  EXPECT_TRUE(settings.full_screen_zoom_on);
  EXPECT_EQ(settings.full_screen_zoom, 75);
  EXPECT_FALSE(settings.auto_save);
  EXPECT_EQ(settings.auto_save_minutes, 10);
  EXPECT_EQ(settings.custom_lists.size(), 5);
  EXPECT_THAT(settings.used_functions, ElementsAre(3, 37, 5, -1, -1, -1, -1, -1, -1, -1));
}

TEST_F(SettingsTest, AreStoredUnderTheirNamesAndComeBack) {
  ExpectDefaults();
  Settings& settings = App().settings;
  settings.move_after_enter = MoveAfterEnter::Right;
  settings.full_screen_zoom_on = false;
  settings.auto_save = true;
  settings.auto_save_minutes = 300;
  // Removing four of the five lists leaves the weekdays. The run of commas added next never
  // reaches the stored text, so one list comes back.
  settings.custom_lists.RemoveAt(0, 4);
  settings.custom_lists.AddCopy(std::u16string(kMaxCustomListsLength, u','));
  // If has index 37 and is already second in 3, 37, 5. It moves to the front instead of appearing
  // twice.
  PushUsedFunction(settings.used_functions, Function::If);
  // Closing writes the settings, so the registry can be checked only after this step.
  Play({Command::Close});

  const RegistryKey key(kApplicationKey);
  EXPECT_EQ(key.ReadNumber(u"MoveEnter"), 1);
  EXPECT_EQ(key.ReadNumber(u"DFSZoom"), 0);
  EXPECT_EQ(key.ReadText(u"DocDir"), u"\\My Documents");
  EXPECT_EQ(key.ReadText(u"RecFile4"), u"");
  EXPECT_EQ(key.ReadText(u"CLst"), u"Sun,Mon,Tue,Wed,Thu,Fri,Sat,;");
  Restart();
  EXPECT_EQ(App().settings.move_after_enter, MoveAfterEnter::Right);
  EXPECT_FALSE(App().settings.full_screen_zoom_on);
  EXPECT_TRUE(App().settings.auto_save);
  EXPECT_EQ(App().settings.auto_save_minutes, 300);
  EXPECT_EQ(App().settings.custom_lists.size(), 1);
  EXPECT_THAT(App().settings.used_functions, ElementsAre(37, 3, 5, -1, -1, -1, -1, -1, -1, -1));
}

TEST_F(SettingsTest, ValuesThatMakeNoSenseLeaveTheDefaults) {
  // Puts a valid function in the first slot and the given ones behind it. If only the bad entries
  // were dropped, that 1 would survive and the defaults check would fail.
  const auto after_one = [](std::initializer_list<int32_t> slots) {
    UsedFunctionList list;
    ClearUsedFunctionList(list);
    std::ranges::copy(slots, list.begin() + 1);
    list[0] = 1;
    return std::vector<uint8_t>(BytesOf(list).begin(), BytesOf(list).end());
  };
  constexpr auto kPrimitive = static_cast<int32_t>(Primitive::SetCell);
  // In turn: an index just past the table, one below the free mark, a primitive, a function after
  // a free slot, and four bytes where ten slots are due.
  for (const std::vector<uint8_t>& functions : {after_one({kFunctionTableSize}),
                                                after_one({-2}),
                                                after_one({kPrimitive}),
                                                after_one({-1, 4}),
                                                {1, 0, 0, 0}}) {
    {
      RegistryKey key(kApplicationKey);
      // Text where a number belongs and the reverse, then numbers out of range. Each value has to
      // fall back by itself.
      key.WriteText(u"FmlBar", u"yes");
      key.WriteNumber(u"FSZoom", 0);
      key.WriteNumber(u"AutoSaveMin", UINT32_MAX);
      key.WriteNumber(u"CLst", 1);
      key.WriteBinary(u"UsedFn", functions);
    }
    Restart();
    ExpectDefaults();
  }
}

TEST(UsedFunctionListTest, ANewFunctionPushesTheOldestOut) {
  UsedFunctionList list = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  // Pushing 12 drops the 9 at the end. Pushing 8, by then the last entry, only moves it to the
  // front, so nothing else is lost.
  PushUsedFunction(list, FunctionIndex(12));
  PushUsedFunction(list, FunctionIndex(8));
  EXPECT_THAT(list, ElementsAre(8, 12, 0, 1, 2, 3, 4, 5, 6, 7));
}

TEST(RecentFilesTest, NamesThatTheFileSystemTellsApartAreTwoFiles) {
  const Sandbox sandbox;
  sandbox.Write("Case.qx", "");
  sandbox.Write("case.qx", "");
  // The link is a second name for case.qx, so it replaces that entry, while Case.qx stays a file
  // of its own. This needs a host file system that tells case apart.
  std::filesystem::create_hard_link(sandbox.HostPath("case.qx"), sandbox.HostPath("link.qx"));
  RecentFiles files;
  for (const char* name : {"Case.qx", "case.qx", "link.qx"}) {
    files.MoveRecentFileToFront(sandbox.Path(name));
  }
  EXPECT_EQ(files.GetRecentFile(0), sandbox.Path("link.qx"));
  EXPECT_EQ(files.GetRecentFile(1), sandbox.Path("Case.qx"));
  EXPECT_FALSE(files.GetRecentFile(2));
}

}  // namespace
}  // namespace qalt
