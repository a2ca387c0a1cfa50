/*
 * Carries a buffered stream over one named stream inside a compound file, for which this object
 * also provides the reads and writes of the underlying file. Open or Create must succeed before
 * bytes are written or committed, since stream_ is then used unchecked. Failed writes and commits
 * set the error status.
 */
#include "files/excel/xls/ole_stream.h"

#include "model/foundation/error_status.h"

namespace qalt {

bool OleStream::Open(std::initializer_list<std::string_view> names) {
  stream_ = platform::CompoundStream::Open(*this, names);
  return stream_.has_value();
}

bool OleStream::Create(std::string_view name) {
  stream_ = platform::CompoundStream::Create(*this, name);
  return stream_ || ErrorStatus::Set(Error::FileOpen);
}

void OleStream::Commit() {
  // Bytes still in the buffer would otherwise miss the commit.
  Flush();
  if (!stream_->Commit()) ErrorStatus::Set(Error::FileWrite);
}

void OleStream::WriteUnbuffered(std::span<uint8_t> bytes) {
  if (!stream_->Write(bytes)) ErrorStatus::Set(Error::FileWrite);
}

// A seek empties the file's own buffer, so there is none unless it is needed.
bool OleStream::ReadAt(uint64_t position, std::span<uint8_t> buffer) {
  if (position != file_.position()) file_.Seek(position);
  // A short read counts as a failure.
  return file_.Read(buffer) == buffer.size();
}

void OleStream::WriteAt(uint64_t position, Bytes bytes) {
  if (position != file_.position()) file_.Seek(position);
  file_.Write(bytes);
}

}  // namespace qalt
