/*
 * Exercises file replacement, locking, path mapping, searches, storage cards and the registry
 * against real files in a sandbox. Paths go in as the backslash paths that the platform calls
 * take, and the effect is then checked on the host through HostPath, Read and Names. A FileTest
 * starts with one file, a, that holds old, and Replace carries the text new through opening,
 * writing and committing. Tests that need other folders copy the current UserFolders, change a few
 * fields and hand the copy to SetUserFolders before the calls under test.
 */
#include "platform/file.h"

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/folder.h"
#include "platform/recent_documents.h"
#include "platform/registry.h"
#include "support/sandbox.h"

namespace qalt::platform {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

constexpr uint8_t kNew[] = {'n', 'e', 'w'};

// Returns the first error of the three stages. When opening or writing fails, the replacement is
// destroyed without Commit, and the tests expect that to leave the target as it was. A caller that
// holds the lock on the target must pass it as own_lock, or it is kept out by its own lock.
FileError Replace(std::u16string_view path, const File& own_lock = {}) {
  FileReplacement replacement(path, own_lock);
  if (!replacement.file()) return replacement.file().error();
  const FileError error = replacement.file().Write(kNew);
  return error == FileError::None ? replacement.Commit() : error;
}

std::vector<std::u16string> Find(std::u16string_view pattern) {
  FileFinder finder;
  finder.FindFirst(pattern);
  std::vector<std::u16string> names;
  for (const FoundFile& file : finder) names.push_back(file.name);
  return names;
}

class FileTest : public testing::Test {
 protected:
  Sandbox sandbox_;
  const std::u16string path_ = sandbox_.Write("a", "old");
};

TEST_F(FileTest, FailureAtAnyStepLeavesTheOldFileAndNothingElse) {
  for (const FileStep step :
       {FileStep::Create, FileStep::Write, FileStep::Sync, FileStep::Close, FileStep::Rename}) {
    // The fault lasts for one round. The rounds share the file, so a change or a leftover from one
    // step would also show up in the next.
    const ScopedFileFault fault(step, FileError::DiskFull, 2);
    EXPECT_EQ(Replace(path_), FileError::DiskFull);
    EXPECT_EQ(sandbox_.Read("a"), "old");
    EXPECT_THAT(sandbox_.Names(), ElementsAre("a"));
  }
}

TEST_F(FileTest, ReplacementFollowsLinksAndKeepsPermissions) {
  fs::permissions(sandbox_.HostPath("a"), fs::perms(0640));
  fs::create_symlink("a", sandbox_.HostPath("link"));
  // Renaming over the link itself would turn it into a regular file and leave a unchanged, so the
  // replacement has to resolve the link first.
  EXPECT_EQ(Replace(sandbox_.Path("link")), FileError::None);
  EXPECT_EQ(sandbox_.Read("a"), "new");
  EXPECT_TRUE(fs::is_symlink(sandbox_.HostPath("link")));
  EXPECT_EQ(fs::status(sandbox_.HostPath("a")).permissions(), fs::perms(0640));
}

TEST_F(FileTest, RefusesWhatMustNotBeReplaced) {
  // A rename needs write permission on the folder, not on the file, so the system alone would not
  // refuse a read-only target.
  fs::permissions(sandbox_.HostPath("a"), fs::perms(0444));
  mkfifo(sandbox_.HostPath("pipe").c_str(), 0666);
  fs::create_symlink("loop", sandbox_.HostPath("loop"));
  for (const char* name : {"a", "pipe", "loop", ""}) {
    EXPECT_EQ(Replace(sandbox_.Path(name)), FileError::Failed) << name;
    EXPECT_EQ(IsReadableFile(sandbox_.Path(name)), name == std::string("a")) << name;
  }
  EXPECT_FALSE(DeleteFile(path_));
  EXPECT_EQ(Replace(sandbox_.Path("missing/a")), FileError::NotFound);
}

// Only a save that was killed leaves one, but a process that still runs may be saving.
TEST_F(FileTest, ReplacementRemovesWhatKilledOnesLeftInTheFolder) {
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  ASSERT_GT(gone, 0);
  // Until it is waited for, an ended child still holds its process number and would seem to exist.
  ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
  const std::string dead = ".qalt-" + std::to_string(gone);
  const std::string own = ".qalt-" + std::to_string(getpid());
  // The first four names miss the pattern: no index, no dash, a longer ending, no leading dot. The
  // next two carry the numbers of running processes, 1 and this one. The last three name the ended
  // process but are locked, a folder and a link.
  const std::vector<std::string> kept = {
      dead + "-.tmp",  dead + ".tmp",  dead + "-0.tmpx", dead.substr(1) + "-0.tmp",
      ".qalt-1-0.tmp", own + "-0.tmp", dead + "-1.tmp",  dead + "-2.tmp",
      dead + "-3.tmp"};
  for (const std::string& name : {dead + "-0.tmp", dead + "-12.tmp"}) sandbox_.Write(name, "left");
  for (int index = 0; index < 7; ++index) sandbox_.Write(kept[index], "left");
  fs::create_directory(sandbox_.HostPath(dead + "-2.tmp"));
  fs::create_symlink("a", sandbox_.HostPath(dead + "-3.tmp"));
  // As a writer on another host holds its own, whose number means nothing here.
  const File held = File::Lock(sandbox_.Path(dead + "-1.tmp"));

  EXPECT_EQ(Replace(path_), FileError::None);
  std::vector<std::string> names = kept;
  names.push_back("a");
  std::ranges::sort(names);
  EXPECT_EQ(sandbox_.Names(), names);
}

TEST_F(FileTest, LockKeepsOutAllButItsOwner) {
  File lock = File::Lock(path_);
  EXPECT_EQ(File::Open(path_).error(), FileError::SharingViolation);
  EXPECT_EQ(Replace(path_), FileError::SharingViolation);
  EXPECT_FALSE(DeleteFile(path_));
  EXPECT_TRUE(IsReadableFile(path_));
  EXPECT_EQ(Replace(path_, lock), FileError::None);
  lock = File::Lock(path_);
  EXPECT_FALSE(File::Open(path_));
  lock = {};
  EXPECT_TRUE(DeleteFile(path_));
}

TEST_F(FileTest, MapsPathsBothWays) {
  EXPECT_EQ(path_, u"\\My Documents\\a");
  EXPECT_EQ(HostPath(u"\\my documents\\b\\c"), sandbox_.HostPath("b/c"));
  EXPECT_EQ(HostPath(u"\\usr\\bin\\"), "/usr/bin");
  EXPECT_EQ(HostPath(std::u16string_view(u"a\0b", 3)), "");
  EXPECT_EQ(FullPath(u"/"), u"\\");
  // The dots are resolved in the backslash path before it is mapped, so the parent of My Documents
  // is the root and not the host folder above it.
  EXPECT_EQ(FullPath(u"\\My Documents\\..\\Storage Card\\x"), u"\\Storage Card\\x");
  EXPECT_EQ(HostPath(FullPath(u"./some/file.qx")), fs::current_path() / "some/file.qx");
  for (const char* name : {"ä", "back\\slash", "latin\xE4", "\xEF\x81\x9C"}) {
    EXPECT_EQ(HostPath(sandbox_.Path(name)), sandbox_.HostPath(name));
  }
}

TEST_F(FileTest, NoPathLeavesAFence) {
  UserFolders folders = CurrentUserFolders();
  folders.fence = sandbox_.root();
  SetUserFolders(folders);
  EXPECT_EQ(HostPath(path_), sandbox_.HostPath("a"));
  EXPECT_EQ(HostPath(kRootFolder), sandbox_.root());
  // Parent steps beyond the top are dropped, so even the last path ends up as etc directly below
  // the fence.
  for (const char16_t* path : {u"\\etc", u"/etc", u"\\My Documents\\..\\..\\..\\..\\..\\..\\etc"}) {
    EXPECT_EQ(HostPath(path), sandbox_.root() + "/etc");
  }
  EXPECT_THAT(HostPath(u"a"), testing::StartsWith(sandbox_.root() + "/"));
}

TEST_F(FileTest, FindsByPattern) {
  for (const char* name : {"C.QX", "b.qx", "b.qxx", ".hidden.qx"}) sandbox_.Write(name, "");
  ASSERT_TRUE(CreateFolder(u"\\My Documents\\sub"));
  // Sorted without regard to case: by code, C would come before b. The name b.qxx is out because
  // the pattern must match to the end.
  EXPECT_THAT(Find(u"\\My Documents\\*.qx"), ElementsAre(u"b.qx", u"C.QX"));
  EXPECT_THAT(Find(u"\\My Documents\\*.*"), ElementsAre(u"a", u"b.qx", u"b.qxx", u"C.QX", u"sub"));
  EXPECT_THAT(Find(u"\\*.*"), testing::IsSupersetOf({u"My Documents", u"Storage Card", u"usr"}));
}

TEST_F(FileTest, OnlyVolumesThatTheUserCanWriteAreStorageCards) {
  UserFolders folders = CurrentUserFolders();
  for (const char* name : {"/Closed", "/Read Only", "/Own"}) {
    fs::create_directory(sandbox_.root() + name);
    folders.volumes.push_back(sandbox_.root() + name);
  }
  fs::permissions(sandbox_.root() + "/Closed", fs::perms::none);
  fs::permissions(sandbox_.root() + "/Read Only", fs::perms(0555));
  SetUserFolders(folders);
  // Nothing is closed to the superuser.
  if (geteuid() == 0) {
    EXPECT_THAT(StorageCards(), ElementsAre(u"Storage Card", u"Closed", u"Read Only", u"Own"));
  } else {
    EXPECT_THAT(StorageCards(), ElementsAre(u"Storage Card", u"Own"));
  }
  fs::permissions(sandbox_.root() + "/Closed", fs::perms::owner_all);
}

TEST_F(FileTest, RegistryKeepsValuesOfEachType) {
  // Texts that a settings file could confuse with its own syntax, with a number or with the end of
  // a string; 0xD800 is half a surrogate pair and has no valid UTF-8 form.
  const std::u16string texts[] = {u"", u"\\a, \"b\"; ä\n", u"@Invalid()", u"12", {0, 0xD800, 7}};
  const std::vector<uint8_t> bytes = {0, 255, ')', 10};
  {
    RegistryKey key(kApplicationKey);
    key.WriteNumber(u"Number", UINT32_MAX);
    key.WriteBinary(u"Bytes", bytes);
    char16_t name = u'a';
    for (const std::u16string& text : texts) key.WriteText(std::u16string{name++}, text);
  }
  // Under another name, the file is read anew and not from a cache.
  UserFolders folders = CurrentUserFolders();
  fs::rename(folders.settings, folders.settings + "2");
  folders.settings += "2";
  SetUserFolders(folders);

  const RegistryKey key(kApplicationKey);
  EXPECT_EQ(key.ReadNumber(u"Number"), UINT32_MAX);
  EXPECT_EQ(key.ReadBinary(u"Bytes"), bytes);
  char16_t name = u'a';
  for (const std::u16string& text : texts) EXPECT_EQ(key.ReadText(std::u16string{name++}), text);
  // b holds a text, the second one, and must not be read as a number.
  EXPECT_FALSE(key.ReadNumber(u"b"));
  EXPECT_FALSE(key.ReadText(u"Missing"));
}

TEST_F(FileTest, FoldersAndSettingsThatTheProgramMakesAreTheUsersAlone) {
  const std::string home = sandbox_.root() + "/home";
  fs::create_directory(home);
  fs::permissions(home, fs::perms(0755));
  UserFolders folders = CurrentUserFolders();
  folders.settings = home + "/.config";
  folders.data = home + "/.local/share";
  SetUserFolders(folders);

  RegistryKey(kApplicationKey).WriteNumber(u"Number", 1);
  AddToRecentDocuments(path_);
  const auto mode = [&](const std::string& name) {
    return fs::status(home + name).permissions() & fs::perms::mask;
  };
  for (const char* name : {"/.config", "/.config/Halvur", "/.local", "/.local/share"}) {
    EXPECT_EQ(mode(name), fs::perms::owner_all) << name;
  }
  EXPECT_EQ(mode("/.config/Halvur/Qalt.conf"), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(mode(""), fs::perms(0755));

  // What the user has set stays so.
  fs::permissions(home + "/.config/Halvur/Qalt.conf", fs::perms(0644));
  // A new file would get 0600 here, so 0644 shows that the rewrite kept the mode, and the 2 read
  // below shows that it took place.
  RegistryKey(kApplicationKey).WriteNumber(u"Number", 2);
  EXPECT_EQ(mode("/.config/Halvur/Qalt.conf"), fs::perms(0644));
  EXPECT_EQ(RegistryKey(kApplicationKey).ReadNumber(u"Number"), 2u);
}

}  // namespace
}  // namespace qalt::platform
