// Files while the process is killed, memory runs out or a workbook is hostile.
#include <csignal>
#include <random>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "files/file_test.h"
#include "files/sample_workbook.h"

namespace qalt {
namespace {

// The parameter is a file extension, from which Save() and Open() choose the format.
class HardshipTest : public FileTest, public testing::WithParamInterface<std::string> {
 protected:
  const std::string name = "book." + GetParam();

  std::string SaveWith(const std::string& value) {
    Put("A2", value);
    EXPECT_TRUE(Save(name));
    return sandbox.Read(name);
  }
};

TEST_P(HardshipTest, AKilledSaveLeavesTheOldFileOrTheNew) {
  constexpr size_t kKillsWithinASave = 12;
  constexpr int kMostKills = 2000;
  constexpr int kLongestWaitMicroseconds = 5000;
  for (int row = 0; row < 2000; ++row) sheet().SetCell({row, 0}, CellValue::Number(row), 0);
  // The child below saves only these two states, so a file equal to neither is a broken one. This
  // needs equal content to give equal bytes.
  const std::string versions[] = {SaveWith("1"), SaveWith("2")};
  ASSERT_NE(versions[0], versions[1]);
  book().UnlockDocumentFile();

  // A save that is cut short leaves its temporary file behind, until the next save removes it.
  std::mt19937 chance(1);
  size_t kills_within_a_save = 0;
  for (int kills = 0; kills_within_a_save < kKillsWithinASave; ++kills) {
    ASSERT_LT(kills, kMostKills);
    // The pipe carries no data: when the child closes its write end, the parent's read() returns
    // 0, and the child is known to run. The parent must close its own write end first, or it would
    // wait forever.
    int started[2];
    ASSERT_EQ(pipe(started), 0);
    const pid_t saver = fork();
    ASSERT_GE(saver, 0);
    if (saver == 0) {
      close(started[1]);
      // The loop ends only if a save fails, and the normal exit then fails the parent's
      // WIFSIGNALED check.
      for (int turn = kills; Save(name); ++turn) Put("A2", turn % 2 ? "1" : "2");
      _exit(EXIT_FAILURE);
    }
    close(started[1]);
    char nothing = 0;
    ASSERT_EQ(read(started[0], &nothing, 1), 0);
    close(started[0]);
    // The upper limit of the wait cycles from 5 to 40 ms, which spreads the kills over different
    // moments.
    usleep(chance() % (kLongestWaitMicroseconds * (1 + kills % 8)));
    kill(saver, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(saver, &status, 0), saver);
    ASSERT_TRUE(WIFSIGNALED(status));
    const std::string file = sandbox.Read(name);
    ASSERT_TRUE(file == versions[0] || file == versions[1]) << file.size() << " bytes";
    // A leftover file with the child's process id in its name shows that the kill fell within a
    // save.
    const std::string own_prefix = ".qalt-" + std::to_string(saver) + "-";
    const std::vector<std::string> names = sandbox.Names();
    kills_within_a_save += std::ranges::any_of(
        names, [&](const std::string& left) { return left.starts_with(own_prefix); });
    ASSERT_LE(names.size(), 2U);
  }
  EXPECT_TRUE(Open(name) && Save(name));
  EXPECT_EQ(sandbox.Names(), std::vector<std::string>{name});
}

TEST_P(HardshipTest, OpeningFailsCleanlyAtEveryAllocation) {
  MakeSampleWorkbook(*this);
  ASSERT_TRUE(Save(name) && Open(name));
  const std::string whole = DocumentSnapshot();
  const FileFormat& format = FileFormatOf(FileTypeFromExtension(Wide(name)));
  // Each turn lets one more allocation succeed, until opening needs no more than are allowed.
  // Every failure before that must report OutOfMemory.
  for (int successes = 0;; ++successes) {
    NewWorkbook(format.holds_workbook ? 0 : 1);
    // Armed after NewWorkbook(), so that the failure strikes the opening and not the setup.
    const platform::ScopedAllocationFailure failure(successes);
    if (format.open(book(), sandbox.Path(name), 0)) break;
    ASSERT_EQ(ErrorStatus::Clear(), Error::OutOfMemory) << "after " << successes;
  }
  EXPECT_EQ(DocumentSnapshot(), whole);
}

TEST_P(HardshipTest, SavingNeedsNoMoreThanTheHeadroom) {
  MakeSampleWorkbook(*this);
  const std::string saved = SaveWith("1");
  const platform::ScopedAllocationFailure failure;
  EXPECT_TRUE(Save(name));
  EXPECT_TRUE(sandbox.Read(name) == saved);
}

INSTANTIATE_TEST_SUITE_P(Types, HardshipTest, testing::Values("qx", "xls", "pxl", "csv", "dbf"));

TEST_F(FileTest, SheetsAndNamesEndWhileTheFileStillOpens) {
  constexpr int kMoreThanAnIndexHolds = 70000;
  for (int count = 0; count < kMoreThanAnIndexHolds; ++count) book().AddSheet(u"Same");
  // Clear() also empties the status, so the check after the names can't pass on the error from the
  // sheets.
  EXPECT_EQ(ErrorStatus::Clear(), Error::OutOfMemory);
  for (int count = 0; count < kMoreThanAnIndexHolds; ++count) book().names.Append({u"Same"});
  EXPECT_EQ(ErrorStatus::Clear(), Error::OutOfMemory);
  ASSERT_TRUE(Save("full.qx") && Open("full.qx"));
  EXPECT_EQ(book().sheet_count(), Workbook::kMaxSheetCount);
  EXPECT_EQ(book().names.size(), NameTable::kMaxSize);
}

TEST_F(FileTest, AReferenceToAPipeOrADeviceOpensNeither) {
  const std::string pipe_path = sandbox.HostPath("pipe.qx");
  // Opening a pipe that has no writer would block the test, and /dev/zero has no end to read to.
  ASSERT_EQ(mkfifo(pipe_path.c_str(), S_IRWXU), 0);
  ASSERT_EQ(symlink("/dev/zero", sandbox.HostPath("device.xls").c_str()), 0);
  // The watch must exist before the formulas are evaluated. Without blocking, read() gives -1 when
  // no opening of the pipe was recorded.
  const int watcher = inotify_init1(IN_NONBLOCK);
  ASSERT_GE(inotify_add_watch(watcher, pipe_path.c_str(), IN_OPEN), 0);

  book().file_name = sandbox.Path("book.qx");
  EXPECT_EQ(EvaluateText("=[pipe.qx]Sheet1!A1"), "!!NA");
  EXPECT_EQ(EvaluateText("=[device.xls]Sheet1!A1"), "!!NA");
  inotify_event event;
  EXPECT_EQ(read(watcher, &event, sizeof event), -1);
  close(watcher);
}

}  // namespace
}  // namespace qalt
