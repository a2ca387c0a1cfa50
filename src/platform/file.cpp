#include "platform/file.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <filesystem>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/host_path.h"

namespace qalt::platform {
namespace {

namespace fs = std::filesystem;

struct Fault {
  FileStep step;
  FileError error;
  size_t bytes_left;
};

std::optional<Fault> fault;

FileError InjectedError(FileStep step) {
  return fault && fault->step == step ? fault->error : FileError::None;
}

// How many of the bytes pass before an injected fault.
size_t BytesThatPass(FileStep step, size_t bytes) {
  if (InjectedError(step) == FileError::None) return bytes;
  bytes = std::min(bytes, fault->bytes_left);
  fault->bytes_left -= bytes;
  return bytes;
}

FileError LastError() {
  switch (errno) {
    case ENOENT: return FileError::NotFound;
    case ENOSPC:
    case EDQUOT: return FileError::DiskFull;
    default: return FileError::Failed;
  }
}

// Runs a system call that returns zero for success, unless a fault is injected in its place.
template <typename Call>
FileError Perform(FileStep step, Call call) {
  if (const FileError error = InjectedError(step); error != FileError::None) return error;
  return call() == 0 ? FileError::None : LastError();
}

struct stat StatusOf(int descriptor) {
  struct stat status {};
  fstat(descriptor, &status);
  return status;
}

// The superuser may write anything, but a file marked read-only is meant to stay as it is.
bool IsReadOnly(mode_t mode) { return (mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0; }

// Also follows a link whose target does not exist yet.
std::string FollowLinks(fs::path path) {
  constexpr int kMostLinks = 40;
  std::error_code error;
  for (int links = 0; links < kMostLinks; ++links) {
    const fs::path target = fs::read_symlink(path, error);
    if (error) break;
    path = path.parent_path() / target;
  }
  return path;
}

// The temporary file of a replacement is ".qalt-PID-N.tmp" beside its target, from the process PID.
constexpr std::string_view kTemporaryPrefix = ".qalt-";
constexpr std::string_view kTemporarySuffix = ".tmp";

std::string TemporaryName(const std::string& target, int attempt) {
  return fs::path(target).replace_filename(std::string(kTemporaryPrefix) +
                                           std::to_string(getpid()) + "-" +
                                           std::to_string(attempt) + std::string(kTemporarySuffix));
}

// The process that made a temporary file of that name.
std::optional<pid_t> WriterOfTemporary(std::string_view name) {
  if (!name.starts_with(kTemporaryPrefix) || !name.ends_with(kTemporarySuffix)) return std::nullopt;
  name.remove_prefix(kTemporaryPrefix.size());
  name.remove_suffix(kTemporarySuffix.size());
  const size_t dash = name.find('-');
  const std::string_view attempt = name.substr(dash == name.npos ? name.size() : dash + 1);
  pid_t pid = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
  const bool is_number = error == std::errc() && end == name.data() + dash;
  if (!is_number || pid <= 0 || attempt.empty() ||
      !std::ranges::all_of(attempt, [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  return pid;
}

// Whether a process of that number runs, which may be another program that got the number since.
bool IsRunning(pid_t pid) { return kill(pid, 0) == 0 || errno == EPERM; }

// Makes a rename in the folder last. Some file systems cannot, which fails nothing.
void SyncFolder(const fs::path& folder) {
  const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  fsync(descriptor);
  close(descriptor);
}

}  // namespace

File::File(File&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), error_(other.error_) {}

File& File::operator=(File&& other) noexcept {
  File old(std::move(other));
  std::swap(descriptor_, old.descriptor_);
  error_ = old.error_;
  return *this;
}

File::~File() {
  if (*this) close(descriptor_);
}

File File::OpenHostFile(const std::string& host_path, int flags, unsigned permissions) {
  // Merely opening a device can set it going, and a workbook may name any path.
  struct stat status {};
  if (!(flags & O_EXCL) && stat(host_path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
    return File(FileError::Failed);
  }
  File file;
  // Not blocking, because a pipe put there meanwhile would wait for its other end.
  file.descriptor_ =
      open(host_path.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, permissions);
  if (!file) return File(LastError());
  if (!S_ISREG(StatusOf(file.descriptor_).st_mode)) return File(FileError::Failed);
  return file;
}

// Programs differ in which of the host's two kinds of lock they heed, so both are taken. A file
// system that has no locks does without.
File File::Locked(File file, bool exclusive) {
  if (!file) return file;
  struct flock whole_file {};
  whole_file.l_type = exclusive ? F_WRLCK : F_RDLCK;
  const auto refused = [](int result) {
    return result != 0 && (errno == EAGAIN || errno == EACCES);
  };
  if (refused(flock(file.descriptor_, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB)) ||
      refused(fcntl(file.descriptor_, F_OFD_SETLK, &whole_file))) {
    return File(FileError::SharingViolation);
  }
  return file;
}

File File::Open(std::u16string_view path) {
  return Locked(OpenHostFile(HostPath(path), O_RDONLY), false);
}

File File::Lock(std::u16string_view path) {
  return Locked(OpenHostFile(HostPath(path), O_RDWR), true);
}

std::optional<size_t> File::Read(std::span<uint8_t> buffer) {
  size_t done = 0;
  while (done < buffer.size()) {
    const ssize_t count = read(descriptor_, buffer.data() + done, buffer.size() - done);
    if (count == 0) break;
    if (count > 0) done += count;
    if (count < 0 && errno != EINTR) return std::nullopt;
  }
  if (BytesThatPass(FileStep::Read, done) < done) return std::nullopt;
  return done;
}

FileError File::Write(std::span<const uint8_t> bytes) {
  const size_t passing = BytesThatPass(FileStep::Write, bytes.size());
  for (size_t done = 0; done < passing;) {
    const ssize_t count = write(descriptor_, bytes.data() + done, passing - done);
    if (count > 0) done += count;
    if (count == 0) return FileError::Failed;
    if (count < 0 && errno != EINTR) return LastError();
  }
  return passing < bytes.size() ? InjectedError(FileStep::Write) : FileError::None;
}

bool File::Seek(uint64_t position) {
  return lseek(descriptor_, static_cast<off_t>(position), SEEK_SET) >= 0;
}

uint64_t File::Size() const { return StatusOf(descriptor_).st_size; }

bool File::IsSameFile(const File& other) const {
  const struct stat mine = StatusOf(descriptor_);
  const struct stat theirs = StatusOf(other.descriptor_);
  return *this && other && mine.st_dev == theirs.st_dev && mine.st_ino == theirs.st_ino;
}

FileReplacement::FileReplacement(std::u16string_view path, const File& own_lock)
    : target_(FollowLinks(HostPath(path))) {
  file_ = CreateTemporary(own_lock);
}

FileReplacement::~FileReplacement() {
  if (!temporary_.empty()) unlink(temporary_.c_str());
}

// Removes the temporary files that killed replacements left in the folder. A writer holds its own
// locked, which keeps it from a process that does not see the writer's number, as on another host.
void FileReplacement::RemoveLeftovers(const fs::path& folder) {
  DIR* listing = opendir(folder.c_str());
  if (!listing) return;
  while (const dirent* entry = readdir(listing)) {
    const std::optional<pid_t> writer = WriterOfTemporary(entry->d_name);
    if (!writer || *writer == getpid() || IsRunning(*writer)) continue;
    const fs::path path = folder / entry->d_name;
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_uid != geteuid()) {
      continue;
    }
    if (File::Locked(File::OpenHostFile(path, O_RDWR), true)) unlink(path.c_str());
  }
  closedir(listing);
}

File FileReplacement::CreateTemporary(const File& own_lock) {
  if (target_.empty()) return File(FileError::Failed);
  old_file_ = File::OpenHostFile(target_, O_RDWR);
  if (!old_file_.IsSameFile(own_lock)) old_file_ = File::Locked(std::move(old_file_), true);
  if (!old_file_ && old_file_.error() != FileError::NotFound) return File(old_file_.error());
  const struct stat old = StatusOf(old_file_.descriptor_);
  if (old_file_ && IsReadOnly(old.st_mode)) return File(FileError::Failed);
  if (const FileError error = InjectedError(FileStep::Create); error != FileError::None) {
    return File(error);
  }

  RemoveLeftovers(fs::path(target_).parent_path());
  std::string name;
  File file;
  int attempt = 0;
  do {
    name = TemporaryName(target_, attempt++);
    file = File::OpenHostFile(name, O_RDWR | O_CREAT | O_EXCL,
                              old_file_ ? S_IRUSR | S_IWUSR : DEFFILEMODE);
  } while (!file && errno == EEXIST);
  if (!file) return file;
  temporary_ = name;
  file = File::Locked(std::move(file), true);
  if (!file) return file;

  if (old_file_) {
    // As far as the host allows: only the superuser gives files away, and a card has no owners.
    const bool group_kept = fchown(file.descriptor_, old.st_uid, old.st_gid) == 0 ||
                            fchown(file.descriptor_, static_cast<uid_t>(-1), old.st_gid) == 0;
    fchmod(file.descriptor_, old.st_mode & (group_kept ? ACCESSPERMS : S_IRWXU | S_IRWXO));
  }
  return file;
}

FileError FileReplacement::Commit() {
  if (!file_) return FileError::Failed;
  FileError error = Perform(FileStep::Sync, [&] { return fsync(file_.descriptor_); });
  if (error != FileError::None) return error;
  error = Perform(FileStep::Close, [&] { return close(std::exchange(file_.descriptor_, -1)); });
  if (error != FileError::None) return error;
  error = Perform(FileStep::Rename, [&] { return rename(temporary_.c_str(), target_.c_str()); });
  if (error != FileError::None) return error;
  temporary_.clear();
  SyncFolder(fs::path(target_).parent_path());
  return FileError::None;
}

void RemoveLeftoverReplacements(std::u16string_view folder) {
  FileReplacement::RemoveLeftovers(HostPath(folder));
}

bool IsReadableFile(std::u16string_view path) {
  return static_cast<bool>(File::OpenHostFile(HostPath(path), O_RDONLY));
}

bool IsSameFile(std::u16string_view a, std::u16string_view b) {
  if (a == b) return true;
  struct stat first {};
  struct stat second {};
  return stat(HostPath(a).c_str(), &first) == 0 && stat(HostPath(b).c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool DeleteFile(std::u16string_view path) {
  const std::string host_path = HostPath(path);
  struct stat status {};
  if (lstat(host_path.c_str(), &status) != 0 || IsReadOnly(status.st_mode)) return false;
  return File::Open(path).error() != FileError::SharingViolation && unlink(host_path.c_str()) == 0;
}

ScopedFileFault::ScopedFileFault(FileStep step, FileError error, size_t bytes_before) {
  fault = {step, error, bytes_before};
}

ScopedFileFault::~ScopedFileFault() { fault.reset(); }

}  // namespace qalt::platform
