// Files: reading, locking, and replacing one so that a failure never harms the old contents.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace qalt::platform {

enum class FileError : uint8_t { None, NotFound, SharingViolation, DiskFull, Failed };

// An open regular file, or the reason why it could not be opened. Closes itself.
// Sharing rests on advisory locks, which bind only the programs that ask for them.
class File {
 public:
  File() = default;
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  ~File();

  // Opens for reading. A sharing violation while the file is locked, even by this program.
  static File Open(std::u16string_view path);
  // Opens a writable file and holds it against everybody else until it is closed.
  static File Lock(std::u16string_view path);

  explicit operator bool() const { return descriptor_ >= 0; }
  // Why the file is not open.
  FileError error() const { return error_; }

  // The number of bytes read, which is short only at the end of the file; nothing on failure.
  std::optional<size_t> Read(std::span<uint8_t> buffer);
  // Writes all of the bytes, or fails.
  [[nodiscard]] FileError Write(std::span<const uint8_t> bytes);
  // Moves to a position counted from the start.
  [[nodiscard]] bool Seek(uint64_t position);
  uint64_t Size() const;

 private:
  friend class FileReplacement;
  friend bool IsReadableFile(std::u16string_view path);
  // Whether the two paths are one, as the file system that holds them tells names apart: the same
  // text, or two names of one file that is there.
  bool IsSameFile(std::u16string_view a, std::u16string_view b);

  explicit File(FileError error) : error_(error) {}
  static File OpenHostFile(const std::string& host_path, int flags, unsigned permissions = 0);
  static File Locked(File file, bool exclusive);
  bool IsSameFile(const File& other) const;

  int descriptor_ = -1;
  FileError error_ = FileError::None;
};

// New contents for a path. They go to a temporary file beside it, which Commit syncs and renames
// into place. Until then, and after any failure, the old file is untouched; the temporary file
// never outlives this object, unless the process is killed, and then a later replacement in that
// folder removes it. Permissions are kept and a symbolic link is followed.
class FileReplacement {
 public:
  // Fails for a file that is read-only, or locked by anything but `own_lock`, and with NotFound
  // when the folder is missing.
  explicit FileReplacement(std::u16string_view path, const File& own_lock = {});
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Where to write. When it is not open, its error tells why.
  File& file() { return file_; }
  [[nodiscard]] FileError Commit();

 private:
  File CreateTemporary(const File& own_lock);
  friend void RemoveLeftoverReplacements(std::u16string_view folder);
  static void RemoveLeftovers(const std::filesystem::path& folder);

  std::string target_;
  std::string temporary_;
  File old_file_;  // Keeps others away from the target meanwhile.
  File file_;
};

// Removes the temporary files that replacements in the folder left when their process was killed,
// and never one of a process that runs.
void RemoveLeftoverReplacements(std::u16string_view folder);

// Whether the path names a regular file that may be read. A lock does not hide it.
bool IsReadableFile(std::u16string_view path);
// Whether the two paths are one, as the file system that holds them tells names apart: the same
// text, or two names of one file that is there.
bool IsSameFile(std::u16string_view a, std::u16string_view b);
// Deletes a file that is neither locked nor read-only.
bool DeleteFile(std::u16string_view path);

enum class FileStep : uint8_t { Create, Read, Write, Sync, Close, Rename };

// For tests: while this lives, that step fails for every file. Reading and writing first pass
// `bytes_before` bytes.
class ScopedFileFault {
 public:
  explicit ScopedFileFault(FileStep step, FileError error = FileError::Failed,
                           size_t bytes_before = 0);
  ~ScopedFileFault();
  ScopedFileFault(const ScopedFileFault&) = delete;
  ScopedFileFault& operator=(const ScopedFileFault&) = delete;
};

}  // namespace qalt::platform
