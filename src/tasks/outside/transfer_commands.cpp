/*
 * Handlers for the task commands that send a file by FTP and fetch files by FTP or HTTP. A
 * download feeds its blocks through a sink into a DownloadTarget, which writes a replacement file
 * and puts it in place only after a complete transfer. Meanwhile a DownloadStatus keeps the wait
 * cursor and lets the window title follow the progress. An FTP download takes either one name or a
 * range of cells holding names, for which an Argument specialization reads the stack.
 */
#include <algorithm>
#include <vector>

#include "app/application.h"
#include "engine/function_table.h"
#include "files/file_stream.h"
#include "model/foundation/text.h"
#include "platform/transfer.h"
#include "tasks/outside/consent.h"
#include "tasks/outside/outside_commands.h"
#include "tasks/range_items.h"
#include "tasks/task_command.h"

namespace qalt {
namespace {

using platform::TransferResult;
using OptionalText = std::optional<std::u16string>;

constexpr std::u16string_view kConnectingTitle = u"Connecting %s";
constexpr std::u16string_view kOpeningTitle = u"Opening %s";
constexpr std::u16string_view kFtpProgressTitle = u"FTP: %i KB (%s)";
constexpr std::u16string_view kHttpProgressTitle = u"HTTP: %i KB (%s)";
constexpr int kBytesPerKilobyte = 1024;

// While it lives, the wait cursor shows and the window's title tells how the download stands.
class DownloadStatus {
 public:
  // The address may carry a login and password, which must not appear in the title.
  explicit DownloadStatus(const platform::Server& server) {
    Show(kConnectingTitle, {WithoutLogin(server.address)});
  }
  // Runs on every way out of a download, so an early return on an error gives the window its usual
  // title back too.
  ~DownloadStatus() { App().UpdateWindowTitle(); }
  DownloadStatus(const DownloadStatus&) = delete;
  DownloadStatus& operator=(const DownloadStatus&) = delete;

  static void Show(std::u16string_view pattern, std::initializer_list<std::u16string_view> texts) {
    App().window().SetTitle(FormatText(pattern, texts));
  }

 private:
  platform::WaitCursor wait_;
};

// Where a download goes. The file that was there stays until the new one is complete.
class DownloadTarget {
 public:
  // Only a view of the title is kept, so its text must outlive the target, as the constants above
  // do.
  DownloadTarget(std::u16string path, std::u16string_view progress_title)
      : path_(std::move(path)), progress_title_(progress_title) {}

  // The sink holds a pointer to this object, which must therefore stay where it is until the
  // transfer has ended.
  platform::ByteSink Sink() {
    return [this](Bytes bytes) { return Append(bytes); };
  }

  // Whether the file is now in place.
  bool Finish(TransferResult result, Error connection_error) {
    if (result == TransferResult::NoConnection) return ErrorStatus::Set(connection_error);
    if (result == TransferResult::Refused) return ErrorStatus::Set(Error::FileOpen);
    // Create matters here for an empty remote file: no block ever arrived, so nothing has made the
    // local file yet. Any other result stops before the commit.
    return result == TransferResult::Complete && Create() &&
           CheckFileError(replacement_->Commit(), Error::FileWrite);
  }

 private:
  // Called for the first block rather than at the start, so a failed connection or a refused file
  // leaves the disk alone. Later calls find the replacement and return at once.
  bool Create() {
    if (replacement_) return true;
    if (!replacement_.emplace(path_).file()) return ErrorStatus::Set(Error::FileCreate);
    ShowProgress();
    return true;
  }

  bool Append(Bytes bytes) {
    if (!Create() || !CheckFileError(replacement_->file().Write(bytes), Error::FileWrite)) {
      return false;
    }
    size_ += std::ssize(bytes);
    ShowProgress();
    return true;
  }

  void ShowProgress() const {
    // Whole kilobytes, rounded down: 2560 bytes show as 2.
    DownloadStatus::Show(progress_title_, {IntToText(size_ / kBytesPerKilobyte), path_});
  }

  std::u16string path_;
  std::u16string_view progress_title_;
  std::optional<platform::FileReplacement> replacement_;
  int64_t size_ = 0;
};

bool FtpUpload(const std::u16string& local, const std::u16string& address,
               const std::u16string& remote, const std::u16string& login,
               const std::u16string& password) {
  const platform::Server server{address, login, password};

  const platform::WaitCursor wait;
  platform::FtpConnection connection(server);
  // Connecting comes first, so when the server cannot be reached and the local file is missing
  // too, the connection error is the one reported.
  if (!connection.Connect()) return ErrorStatus::Set(Error::FtpConnection);
  platform::File file = platform::File::Open(local);
  if (!file) return ErrorStatus::Set(Error::FileOpen);

  const TransferResult result =
      connection.Upload(remote, [&](std::span<uint8_t> buffer) { return file.Read(buffer); });
  if (result == TransferResult::NoConnection) return ErrorStatus::Set(Error::FtpConnection);
  // Refused means here that the server did not take the file, hence the error for creating one;
  // for a download the same result becomes FileOpen.
  if (result == TransferResult::Refused) return ErrorStatus::Set(Error::FileCreate);
  return result == TransferResult::Complete;
}

bool FtpDownloadFile(platform::FtpConnection& connection, std::u16string_view remote,
                     const std::u16string& local) {
  DownloadStatus::Show(kOpeningTitle, {remote});
  DownloadTarget target(local, kFtpProgressTitle);
  return target.Finish(connection.Download(remote, target.Sink()), Error::FtpConnection);
}

// Whether the name, put directly after the prefix, would lead out of the prefix's folder.
bool LeavesFolder(std::u16string_view prefix, std::u16string_view name) {
  // The two are joined before the test because a ".." can arise across the seam: "C:\in\." and
  // ".\b" give "C:\in\..\b".
  std::u16string path = std::u16string(prefix).append(name);
  std::ranges::replace(path, u'/', u'\\');
  if (prefix.empty() && path.starts_with(u'\\')) return true;

  // Only the part from the prefix's last separator on is searched, so a ".." in the folder that
  // the task itself wrote is allowed. For "C:\in\" and "..\b" that part is "\..\b", which leaves
  // the folder. The separators added around it let ".." match only as a whole component, so "a..b"
  // passes.
  const size_t last_separator = std::u16string_view(path).substr(0, prefix.size()).rfind(u'\\');
  const std::u16string below = path.substr(last_separator == path.npos ? 0 : last_separator);
  return (u'\\' + below + u'\\').find(u"\\..\\") != below.npos;
}

// One file by its name, or all that the cells of a range name.
struct RemoteFiles {
  std::vector<std::u16string> names;
  bool from_cells = false;
};

bool FtpDownload(const std::u16string& local, const std::u16string& address,
                 const RemoteFiles& files, const std::u16string& login,
                 const OptionalText& password) {
  const platform::Server server{address, login, password.value_or(u"")};

  const DownloadStatus status(server);
  platform::FtpConnection connection(server);
  if (!connection.Connect()) return ErrorStatus::Set(Error::FtpConnection);
  // All files share one connection, and the first failure ends the list; files fetched before it
  // stay. An empty list succeeds once connected.
  return std::ranges::all_of(files.names, [&](const std::u16string& name) {
    if (!files.from_cells) return FtpDownloadFile(connection, name, local);
    if (LeavesFolder(local, name)) return ErrorStatus::Set(Error::FileCreate);
    // For names from cells the local path is a prefix, not a file: "C:\in\" and "a.txt" give
    // "C:\in\a.txt".
    return FtpDownloadFile(connection, name, local + name);
  });
}

bool HttpDownload(const std::u16string& local, const std::u16string& address,
                  const std::u16string& object, const OptionalText& login,
                  const OptionalText& password) {
  const platform::Server server{address, login.value_or(u""), password.value_or(u"")};

  const DownloadStatus status(server);
  DownloadTarget target(local, kHttpProgressTitle);
  const auto on_connected = [&] { DownloadStatus::Show(kOpeningTitle, {object}); };
  // The whole transfer runs while the arguments are evaluated, so Finish sees its result after the
  // last block.
  return target.Finish(platform::HttpGet(server, object, on_connected, target.Sink()),
                       Error::HttpConnection);
}

}  // namespace

// Must stand before the table below, where TaskCommand<FtpDownload> first needs it.
template <>
struct Argument<RemoteFiles> {
  static RemoteFiles Pop(ValueStack& stack) {
    if (stack.Top().IsText() || stack.Top().IsError()) return {.names = {stack.PopStringCopy()}};
    RemoteFiles files{.from_cells = true};
    const ReferenceArea range = stack.PopReference();
    // A value that gives no reference leaves an error pending, and TaskCommand then never calls
    // the download with this empty list.
    if (!stack.pending_error()) {
      for (RangeItem& item : ItemsOfRange(range)) files.names.push_back(std::move(item.text));
    }
    return files;
  }
};

void InstallTransferTaskCommands() {
  static constexpr HandlerRow kRows[] = {
      {Function::FTPUpload, TaskCommand<FtpUpload>},
      {Function::FTPDownload, TaskCommand<FtpDownload>},
      {Function::HTTPDownload, TaskCommand<HttpDownload>},
  };
  InstallHandlers(kRows);
}

}  // namespace qalt
