/*
 * Runs opening, importing and saving inside RunFileOperation, which marks an operation as running
 * and gathers its errors apart from earlier ones. Opening a document goes through ImportFile, with
 * the old lock dropped before and a new one taken after success, while a plain import leaves the
 * lock alone. Saving writes to a replacement that is committed only if nothing failed.
 */
#include "files/workbook_files.h"

#include "files/dbase/dbf_table.h"
#include "files/delimited_text.h"
#include "files/file_stream.h"
#include "files/file_types.h"
#include "files/imported_cells.h"
#include "files/native/native_format.h"
#include "model/foundation/paths.h"
#include "model/foundation/scoped_value.h"
#include "platform/folder.h"
#include "platform/host_path.h"

namespace qalt {
namespace {

using platform::File;
using platform::FileError;

bool operation_running = false;

// An error left by something earlier must neither fail the operation nor hide its failure.
bool RunFileOperation(const std::function<bool()>& operation) {
  const ScopedValue running(operation_running, true);
  bool succeeded = false;
  Error raised = Error::None;
  {
    const ErrorAttempt attempt;
    succeeded = operation();
    // Read while the attempt lasts, and set again only after its scope has ended, so that the
    // caller sees it.
    raised = ErrorStatus::code();
  }
  // A raised error outweighs a result of true. An operation that gives false without raising one
  // fails with no error set here.
  return raised == Error::None ? succeeded : ErrorStatus::Set(raised);
}

bool WriteFile(Workbook& workbook, std::u16string_view path, char16_t separator) {
  // Optional, so that it can be built a second time in place once the missing folder exists.
  std::optional<platform::FileReplacement> replacement(std::in_place, path, workbook.file_lock);
  if (replacement->file().error() == FileError::NotFound &&
      platform::CreateFolder(GetParentFolder(platform::FullPath(path)))) {
    replacement.emplace(path, workbook.file_lock);
  }
  if (!CheckFileError(replacement->file().error(), Error::FileCreate)) return false;

  FileStream stream(replacement->file());
  FileFormatOf(workbook.file_type).write(workbook, {stream}, separator);
  // Has to precede the check below, because the stream's destructor writes nothing.
  stream.Flush();
  // The writer returns no result, so its failures show only in the error status. Commit is not
  // reached while one is pending.
  return !ErrorStatus::IsPending() && CheckFileError(replacement->Commit(), Error::FileWrite);
}

}  // namespace

bool IsFileOperationRunning() { return operation_running; }

bool ImportFile(Workbook& workbook, std::u16string_view path,
                const std::function<bool(ImportContext&)>& read) {
  return RunFileOperation([&] {
    File file = File::Open(path);
    // Asked before the general test, so that a file in use gives ShareViolation and not FileOpen.
    if (Workbook::ReportSharingViolation(file)) return false;
    if (!file) return ErrorStatus::Set(Error::FileOpen);

    FileStream stream(file);
    ImportContext context{.stream = &stream};
    if (workbook.sheet_count() > 0) context.target = workbook.active_sheet().selection.active_cell;
    // Set before reading, so it holds even if the reader fails halfway.
    workbook.has_outside_content = true;
    const ImportedTextCuts cuts;
    const bool was_read = read(context);
    if (was_read) cuts.Report();
    return was_read;
  });
}

bool OpenDocumentFile(Workbook& workbook, std::u16string_view path,
                      const std::function<bool(ImportContext&)>& read) {
  workbook.UnlockDocumentFile();
  // A reader may recalculate, and other workbooks are looked for beside this one.
  workbook.file_name = platform::FullPath(path);
  if (!ImportFile(workbook, path, read)) return false;
  workbook.LockDocumentFile(path);
  return true;
}

bool Workbook::SaveToFile(std::u16string_view path, char16_t separator) {
  if (!RunFileOperation([&] { return WriteFile(*this, path, separator); })) return false;
  // The old lock is released only once the save has succeeded. A format that holds no workbook
  // then leaves the file unlocked.
  UnlockDocumentFile();
  if (FileFormatOf(file_type).holds_workbook) LockDocumentFile(path);
  return true;
}

bool Workbook::OpenNativeFile(std::u16string_view path) {
  return OpenDocumentFile(
      *this, path, [&](ImportContext& context) { return ReadNativeWorkbook(*this, context); });
}

bool Workbook::ImportTextFile(std::u16string_view path, char16_t separator) {
  return ImportFile(*this, path, [&](ImportContext& context) {
    return ReadDelimitedText(*this, context, separator);
  });
}

bool Workbook::ImportDbfFile(std::u16string_view path) {
  return ImportFile(*this, path, [&](ImportContext& context) {
    return ReadDbfTable(active_sheet(), *context.stream);
  });
}

void Workbook::LockDocumentFile(std::u16string_view path) {
  // The new lock is made before the assignment replaces the old one, so without this both would be
  // held at once.
  UnlockDocumentFile();
  file_lock = File::Lock(path);
}

void Workbook::UnlockDocumentFile() { file_lock = {}; }

bool Workbook::ReportSharingViolation(const File& file) {
  if (file.error() != FileError::SharingViolation) return false;
  ErrorStatus::Set(Error::ShareViolation);
  return true;
}

}  // namespace qalt
