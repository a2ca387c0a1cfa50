// A buffered stream over a file, with the scramble of a workbook that has a password.
#pragma once

#include "files/buffered_stream.h"
#include "model/foundation/error_status.h"
#include "platform/file.h"

namespace qalt {

// Raises the error that tells the user of a full disk or of a locked file, and `otherwise` for any
// other failure. True, raising nothing, for FileError::None.
bool CheckFileError(platform::FileError error, Error otherwise);

// Borrows the file, which must stand at its start.
class FileStream final : public BufferedStream {
 public:
  explicit FileStream(platform::File& file) : file_(file) {}

  size_t Read(std::span<uint8_t> buffer) override;
  // The scramble keeps out a casual look. It is not encryption.
  void SetScrambleKey(std::u16string_view password) override;

 private:
  size_t UnbufferedSize() const override { return file_.Size(); }
  bool SeekUnbuffered(size_t position) override { return file_.Seek(position); }
  std::optional<size_t> ReadUnbuffered(std::span<uint8_t> buffer) override {
    return file_.Read(buffer);
  }
  void WriteUnbuffered(std::span<uint8_t> bytes) override;

  void ScrambleBytes(std::span<uint8_t> bytes) const;
  void UnscrambleBytes(std::span<uint8_t> bytes) const;

  platform::File& file_;
  bool scrambled_ = false;
  uint8_t xor_key_ = 0;
  uint8_t add_key_ = 0;
};

}  // namespace qalt
