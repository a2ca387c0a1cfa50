/*
 * Saves workbooks in the native .qx format, opens them again and compares snapshots, also with
 * altered records, failing file steps and failing allocations. Saved writes the current workbook
 * and has Split cut the file into records; a test changes these itself or through Patched, and
 * Join turns them into a file again. An error waits in ErrorStatus until Clear takes it and
 * returns it, so a test that provokes one has to clear it before the next step.
 */
#include <random>

#include <gmock/gmock.h>

#include "files/file_test.h"
#include "files/memory_stream.h"
#include "files/native/native_format.h"
#include "files/native/records.h"
#include "files/sample_workbook.h"
#include "platform/heap.h"

namespace qalt {
namespace {

using native::RecordType;
using platform::FileError;
using platform::FileStep;
using testing::ElementsAre;

struct RawRecord {
  RecordType type;
  std::string body;
};
using Records = std::vector<RawRecord>;

// Reads until the position reaches the file's size, not until an end record, so whatever follows
// the last record must be a record too. The bodies are copied because the stream ends with this
// function.
Records Split(std::string_view file) {
  Records records;
  MemoryStream stream(AsBytes(file));
  while (stream.position() < file.size()) {
    const Record record = stream.ReadRecord().value();
    records.push_back({RecordType{record.type}, std::string(AsChars(record.body))});
  }
  return records;
}

std::string Join(const Records& records) {
  MemoryStream stream;
  for (const auto& [type, body] : records)
    stream.WriteRecord(static_cast<uint16_t>(type), AsBytes<char>(body));
  return std::string(AsChars(stream.bytes()));
}

// Overwrites bytes in the body of the first record of that type.
std::string Patched(Records records, RecordType type, size_t offset,
                    std::initializer_list<uint8_t> bytes) {
  // The records come by value, so a caller can patch the same list again and again. The type must
  // occur in the list and the new bytes must all fit in the body: at() checks the place of the
  // first byte, and copy checks nothing.
  std::ranges::copy(bytes, &std::ranges::find(records, type, &RawRecord::type)->body.at(offset));
  return Join(records);
}

class NativeFileTest : public FileTest {
 protected:
  Records Saved() {
    // ASSERT_TRUE cannot stand here, because it needs a function that returns void.
    EXPECT_TRUE(Save("saved.qx"));
    return Split(sandbox.Read("saved.qx"));
  }
};

TEST_F(NativeFileTest, GivesBackTheWholeWorkbookWithAndWithoutPassword) {
  MakeSampleWorkbook(*this);
  // Adds what the sample lacks, a reference into another workbook, with a folder in its path.
  Put("A9", "='dir\\[other.qx]Data'!B2");
  for (const std::u16string password : {u"", u"secret"}) {
    // The save takes the book's password and the open takes the one in ui, which is why changing
    // ui.password alone makes the last open fail.
    book().password = ui.password = password;
    const std::string before = DocumentSnapshot();
    ASSERT_TRUE(Save("a.qx"));
    EXPECT_EQ(DocumentSnapshot(), before);
    // "corner" is the text in Sheet3!IV700. Its UTF-16 bytes must be found in the file without a
    // password and must not be found in the one with a password.
    EXPECT_EQ(sandbox.Read("a.qx").find(AsChars(AsBytes<char16_t>(u"corner"))) == std::string::npos,
              !password.empty());
    ASSERT_TRUE(Open("a.qx"));
    EXPECT_EQ(DocumentSnapshot(), before);
    Recalculate();
    // Shows that the formulas and names work after opening, not just their stored results: C1 is
    // true, so B2 takes Label, which is "rate " and Tax, and Tax is 0.1 / 100.
    EXPECT_EQ(Shown("Sheet1!B2"), "rate 0.001");
  }
  ui.password = u"wrong";
  EXPECT_FALSE(Open("a.qx"));
  // A wrong password makes Open return false but leaves no error behind.
  EXPECT_FALSE(ErrorStatus::IsPending());
}

// Excel refuses some names that Qalt keeps; none keeps a name that shows nothing, and the default
// name that it gets is none of the file's.
TEST_F(NativeFileTest, GivesASheetWhoseNameShowsNothingADefaultOne) {
  // The length is given because the name contains a zero character, which would otherwise end it.
  sheet(0).name = std::u16string(u" \0\t", 3);
  sheet(2).name = u"sheet1";
  book().AddSheet(u"A:B");
  ASSERT_TRUE(Save("a.qx") && Open("a.qx"));
  // The first sheet becomes Sheet3: Sheet2 is in use, and so is Sheet1, since the third sheet's
  // "sheet1" counts as the same name whatever its case and although it comes later.
  EXPECT_EQ(
      Narrow(sheet(0).name + u"," + sheet(1).name + u"," + sheet(2).name + u"," + sheet(3).name),
      "Sheet3,Sheet2,sheet1,A:B");
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(NativeFileTest, GivesBackTheViewAndTheSettings) {
  const PageSetup setup{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {1, 2, 3, 4}, u"", u"foot"};
  // From here on sheet() means the second sheet, so the checks after opening also depend on the
  // active sheet being restored.
  book().SetActiveSheet(sheet(1));
  sheet().page_setup = setup;
  ui.SelectRange(Area("B3:D7"));
  sheet().view = {.rows = {true, 1, 2}, .columns = {.first_scrolling = 4}};
  sheet().zoom = 125;
  sheet().show_headers = false;
  book().palette.colors[3] = {1, 2, 3};
  book().palette.changed = true;
  // Copied before the save, because opening replaces the book's palette.
  const Palette palette = book().palette;
  book().code_page = 1251;
  book().show_sheet_tabs = false;
  ASSERT_TRUE(Save("a.qx") && Open("a.qx"));

  EXPECT_EQ(sheet().index, 1);
  EXPECT_EQ(sheet().page_setup, setup);
  EXPECT_EQ(sheet().selection, (Selection{Area("B3:D7"), At("B3"), At("D7")}));
  const auto& [rows, columns] = sheet().view;
  EXPECT_TRUE(rows.frozen && !columns.frozen);
  // The 3 is not set above: the first scrolling row comes out as the row after the last frozen
  // one, which is 2.
  EXPECT_THAT((std::array{rows.first_frozen, rows.last_frozen, rows.first_scrolling,
                          columns.first_scrolling}),
              ElementsAre(1, 2, 3, 4));
  EXPECT_EQ(sheet().zoom, 125);
  EXPECT_TRUE(sheet().show_gridlines && !sheet().show_headers && !book().show_sheet_tabs);
  EXPECT_EQ(book().palette.colors, palette.colors);
  EXPECT_EQ(book().code_page, 1251);
  EXPECT_FALSE(book().IsUserNumberFormat(builtin_format::Text));
}

TEST_F(NativeFileTest, WritesTheDocumentedRecords) {
  NewWorkbook(1);
  Put("B3", R"(="a")");
  Recalculate();
  std::vector<int> types;
  for (const auto& [type, body] : Saved()) {
    // Runs of one type count once, so the list below does not depend on how many fonts or formats
    // there are. Type 17 still appears twice there, because 18 comes between.
    if (types.empty() || types.back() != static_cast<int>(type))
      types.push_back(static_cast<int>(type));
    using namespace std::string_literals;
    if (type == RecordType::Header) {
      EXPECT_EQ(body, "\3\0\3\0\3\0\0\x40"s);
    } else if (type == RecordType::Row) {
      // The numbers are little-endian and count from zero. Cell B3 gives row 2, first column 1 and
      // end column 2, which is one past the last cell.
      EXPECT_EQ(body,
                "\2\0\1\0\2\0\xFF\0\0\1\0\0"
                "\x83\0\0"
                "\0\0\0\0"
                "\0\0\0\0"s);
    } else if (type == RecordType::Font) {
      EXPECT_EQ(body.size(), 79);
    }
  }
  EXPECT_THAT(types, ElementsAre(1, 19, 33, 3, 4, 20, 12, 13, 23, 7, 16, 8, 17, 18, 17, 30, 9, 43,
                                 5, 22, 14, 38, 39, 40, 41, 42, 35, 11, 0x8001, 2));
}

TEST_F(NativeFileTest, LeavesOutWhatIsNotTheWorkbooks) {
  // Keeps a text alive that no cell holds. The save must write no String record for it, nor a Task
  // record for the global task.
  const OwnedValue kept_for_undo = OwnedValue::Text(u"deleted");
  book().tasks.Add({.name = u"Mine", .global = true});
  for (const RawRecord& record : Saved()) {
    EXPECT_NE(record.type, RecordType::String);
    EXPECT_NE(record.type, RecordType::Task);
  }
}

TEST_F(NativeFileTest, SplitsLongListsOfAreas) {
  const auto rule = std::make_shared<ValidationRule>();
  for (int row = 0; row < 2500; ++row) {
    // Each row gets an area of its own in both lists, so that one record cannot hold them all.
    sheet().merged_areas.Add({row, 0, row, 1});
    sheet().validations.AppendItem(rule, {row, 2, row, 2});
  }
  const std::string before = DocumentSnapshot();
  ASSERT_TRUE(Save("a.qx") && Open("a.qx"));
  // Comparing inside EXPECT_TRUE keeps a failure from printing both long snapshots.
  EXPECT_TRUE(DocumentSnapshot() == before);
}

TEST_F(NativeFileTest, KeepsWhichOfOverlappingRulesHolds) {
  const auto outer = std::make_shared<ValidationRule>(ValidationRule{.input_title = u"outer"});
  sheet().validations.AppendItem(outer, Area("A1:A9"));
  sheet().validations.AppendItem(std::make_shared<ValidationRule>(), Area("A3:A6"));
  // The later item wins where areas overlap, so A4 has the outer rule again while A5 has the inner
  // one with no title. The outer rule's two areas must therefore not be joined at the place of the
  // first, or A4 would get the inner rule.
  sheet().validations.AppendItem(outer, Area("A4"));
  ASSERT_TRUE(Save("a.qx") && Open("a.qx"));
  EXPECT_EQ(Narrow(sheet().validations.RuleForCell(At("A4"))->input_title), "outer");
  EXPECT_EQ(Narrow(sheet().validations.RuleForCell(At("A5"))->input_title), "");
}

TEST_F(NativeFileTest, RecalculatesOnlyWhenSomethingIsVolatile) {
  InstallWorksheetFunctions();
  PutRows("A1", {{"1", "=A1"}});
  Recalculate();
  // No recalculation follows, so the file stores 1 for B1 although A1 is 2. Seeing 1 after opening
  // proves that nothing was computed, and seeing 2 once Now() is present proves that everything
  // was.
  Put("A1", "2");
  ASSERT_TRUE(Save("a.qx") && Open("a.qx"));
  EXPECT_EQ(Shown("B1"), "1");
  Put("C1", "=Now()");
  ASSERT_TRUE(Save("a.qx") && Open("a.qx"));
  EXPECT_EQ(Shown("B1"), "2");
}

TEST_F(NativeFileTest, FailedSaveLeavesTheOldFileAndItsLock) {
  Put("A1", "old");
  ASSERT_TRUE(Save("a.qx"));
  const std::string old = sandbox.Read("a.qx");
  const auto expect_failure = [&](Error error) {
    EXPECT_FALSE(Save("a.qx"));
    EXPECT_EQ(ErrorStatus::Clear(), error);
    EXPECT_TRUE(sandbox.Read("a.qx") == old);
    // No partly written file may remain beside the old one.
    EXPECT_THAT(sandbox.Names(), ElementsAre("a.qx"));
    // The workbook still holds its file after the failed save, so a second open is refused.
    EXPECT_EQ(platform::File::Open(sandbox.Path("a.qx")).error(), FileError::SharingViolation);
  };
  // Makes the file long enough for the failure to strike at different depths: the loop below goes
  // from 0 to 114688 bytes in steps of 16384.
  for (int row = 0; row < 5000; ++row) sheet().SetCell({row, 0}, CellValue::Number(row), 0);
  for (size_t bytes = 0; bytes < 130000; bytes += 16384) {
    const platform::ScopedFileFault fault(FileStep::Write, FileError::DiskFull, bytes);
    expect_failure(Error::DiskFull);
  }
  for (const FileStep step :
       {FileStep::Create, FileStep::Write, FileStep::Sync, FileStep::Close, FileStep::Rename}) {
    const platform::ScopedFileFault fault(step);
    expect_failure(step == FileStep::Create ? Error::FileCreate : Error::FileWrite);
  }
  // What no record of the format holds names its cause.
  book().tasks.Add({u"Long", std::u16string(9000, u'x'), false, TriggerKind::MenuItem});
  expect_failure(Error::RecordTooLong);
}

// The only texts longer than a cell holds are a formula's results and what a task stores.
TEST_F(NativeFileTest, KeepsATextToWhatItsRecordHoldsAndSaysSo) {
  sheet().SetCell({}, OwnedValue::Text(std::u16string(9000, u'x')), 0);
  ASSERT_TRUE(Save("a.qx"));
  // Checked before Saved, which saves the workbook a second time.
  EXPECT_TRUE(WarnedOnce(Error::TextsCut));
  EXPECT_THAT(Saved(), testing::Contains(testing::Field(&RawRecord::body,
                                                        testing::SizeIs(native::kMaxBodySize))));
}

TEST_F(NativeFileTest, RespectsOtherProgramsAndMakesOneFolder) {
  // One missing folder is made. The next save would need two, "two" and "deep", and fails.
  ASSERT_TRUE(Save("new/a.QX"));
  EXPECT_FALSE(Save("two/deep/a.qx"));
  EXPECT_EQ(ErrorStatus::Clear(), Error::FileCreate);
  // Lets go of the file just saved, so that the lock below can be taken.
  NewWorkbook();

  const platform::File other_program = platform::File::Lock(sandbox.Path("new/a.QX"));
  ASSERT_TRUE(other_program);
  EXPECT_FALSE(Save("new/a.QX"));
  EXPECT_EQ(ErrorStatus::Clear(), Error::ShareViolation);
  EXPECT_FALSE(Open("new/a.QX"));
  EXPECT_EQ(ErrorStatus::Clear(), Error::ShareViolation);
  EXPECT_FALSE(Open("missing.qx"));
  EXPECT_EQ(ErrorStatus::Clear(), Error::FileOpen);
}

TEST_F(NativeFileTest, HandlesOtherVersions) {
  Put("A1", "5");
  Records records = Saved();
  // Two extra records directly behind the header, one with a body and one without. The opens below
  // must pass over them and still find 5 in A1.
  records.insert(records.begin() + 1, {{RecordType{6}, "?"}, {RecordType{44}, ""}});
  // Raising the header byte at offset 2 from 3 to 4 alone brings a warning, and the file opens.
  // With the byte at offset 4 raised as well, the file is refused.
  EXPECT_EQ(OpenBytes("a.qx", Patched(records, RecordType::Header, 2, {4, 0, 4})),
            Error::NewerVersionRefused);
  EXPECT_EQ(OpenBytes("a.qx", Patched(records, RecordType::Header, 2, {4})), Error::None);
  EXPECT_TRUE(WarnedOnce(Error::NewerVersionWarning));
  EXPECT_EQ(Shown("A1"), "5");

  // Takes away the newer format records, so that the legacy one alone decides how A1 looks. The 5
  // then shows as 500%.
  std::erase_if(records, [](const RawRecord& record) {
    return record.type == RecordType::CellFormat || record.type == RecordType::NumberFormat ||
           record.type == RecordType::DateTimeFormat;
  });
  records = Split(Patched(records, RecordType::LegacyCellFormat, 2, {6}));
  EXPECT_EQ(OpenBytes("old.qx", Patched(records, RecordType::Header, 0, {2})), Error::None);
  EXPECT_EQ(Shown("A1"), "500%");
}

TEST_F(NativeFileTest, RefusesDamage) {
  MakeSampleWorkbook(*this);
  const Records records = Saved();
  // The values are little-endian. For example, "left column" writes {0, 1}, which is 256, one past
  // the last column's index of 255, and "end column" writes 257 where 256 is the most a sheet has.
  // The offsets count from the start of the first record of the type in the sample.
  const struct {
    const char* what;
    RecordType type;
    size_t offset;
    std::initializer_list<uint8_t> bytes;
  } kCases[] = {
      {"count", RecordType::StringCount, 0, {0, 0, 0, 0x7F}},
      {"text length", RecordType::String, 0, {0xFE, 0xFF, 0xFF, 0xFF}},
      {"code length", RecordType::Code, 0, {0xFF, 0xFF}},
      {"opcode", RecordType::Code, 4, {40}},
      {"code of a name", RecordType::Name, 16, {200}},
      {"sheet count of a book", RecordType::Book, 0, {0xFF, 0xFF, 0xFF, 0xFF}},
      {"end column", RecordType::Row, 4, {1, 1}},
      {"value kind", RecordType::Row, 12, {5}},
      {"text index", RecordType::Row, 26, {0, 1}},
      {"zoom", RecordType::View, 0, {0}},
      {"frozen column", RecordType::View, 7, {1, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
      {"left column", RecordType::Selection, 2, {0, 1}},
      {"column run", RecordType::ColumnRun, 2, {0, 1}},
      {"merged area", RecordType::MergedAreas, 2, {9}},
      {"visibility", RecordType::Visibility, 0, {3}},
      {"trigger column", RecordType::Task, 6, {0, 1}},
      {"rule type", RecordType::Validation, 0, {8}},
      {"filter column", RecordType::FilterCriterion, 0, {0, 0, 0, 0x80}},
      {"footer length", RecordType::PageFooter, 0, {5}},
  };
  for (const auto& damage : kCases) {
    EXPECT_EQ(OpenBytes("a.qx", Patched(records, damage.type, damage.offset, damage.bytes)),
              Error::FileRead)
        << damage.what;
  }
  // A header and an end record with nothing between them are damage, and so is a file without its
  // end record. Content that does not begin as a workbook gets a different error.
  EXPECT_EQ(OpenBytes("a.qx", Join({records.front(), records.back()})), Error::FileRead);
  EXPECT_EQ(OpenBytes("a.qx", Join({records.begin(), records.end() - 1})), Error::FileRead);
  for (const char* other : {"", "x", "some other kind of file"})
    EXPECT_EQ(OpenBytes("a.qx", other), Error::NotQaltFormat);
}

TEST_F(NativeFileTest, RunningOutOfMemoryAtAnyPointFailsTheOpenCleanly) {
  MakeSampleWorkbook(*this);
  const std::string before = DocumentSnapshot();
  ASSERT_TRUE(Save("a.qx"));
  // Lets one more allocation succeed in each round, until the open gets through. The new workbook
  // is made before the failure is armed, so its own allocations do not count.
  for (size_t successes = 0;; ++successes) {
    NewWorkbook(0);
    const platform::ScopedAllocationFailure failure(successes);
    if (book().OpenNativeFile(sandbox.Path("a.qx"))) break;
    ASSERT_EQ(ErrorStatus::Clear(), Error::OutOfMemory) << successes;
  }
  EXPECT_EQ(DocumentSnapshot(), before);
}

TEST_F(NativeFileTest, WhatOpensDespiteDamageCanBeComputedAndSavedAgain) {
  MakeSampleWorkbook(*this);
  const Records sound = Saved();
  const auto read = [&](std::string_view bytes) {
    NewWorkbook(0);
    MemoryStream stream(AsBytes(bytes));
    ImportContext context{.stream = &stream};
    const ErrorAttempt attempt;
    return ReadNativeWorkbook(book(), context);
  };
  // The fixed seed gives the same damage in each run, so the round number printed on failure is
  // enough to repeat it.
  std::mt19937 random(1);
  for (int round = 0; round < 1500; ++round) {
    Records records = sound;
    std::string& body = records[random() % records.size()].body;
    if (!body.empty()) body[random() % body.size()] = static_cast<char>(random());
    // Every third round also exchanges two records, to try a wrong order along with a wrong byte.
    if (round % 3 == 0)
      std::swap(records[random() % records.size()], records[random() % records.size()]);
    // Refusing the file is a good outcome. The rest is for files that were accepted.
    if (!read(Join(records))) continue;

    Recalculate();
    DocumentSnapshot();
    // Computing damaged formulas may raise errors. They are dropped here so that the check below
    // sees those of the save.
    ErrorStatus::Clear();
    MemoryStream saved;
    WriteNativeWorkbook(book(), {saved});
    ASSERT_TRUE(!ErrorStatus::IsPending() && read(AsChars(saved.bytes()))) << round;
  }
}

}  // namespace
}  // namespace qalt
