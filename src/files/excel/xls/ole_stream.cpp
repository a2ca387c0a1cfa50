#include "files/excel/xls/ole_stream.h"

#include <algorithm>

#include "model/foundation/error_status.h"

namespace qalt {
namespace {

constexpr size_t kBufferSize = 65536;

}  // namespace

bool OleStream::Open(std::initializer_list<std::string_view> names) {
  stream_ = platform::CompoundStream::Open(*this, names);
  return stream_.has_value();
}

bool OleStream::Create(std::string_view name) {
  stream_ = platform::CompoundStream::Create(*this, name);
  return stream_ || ErrorStatus::Set(Error::FileOpen);
}

void OleStream::Commit() {
  Flush();
  if (!stream_->Commit()) ErrorStatus::Set(Error::FileWrite);
}

size_t OleStream::Size() const { return std::max<size_t>(stream_->Size(), position_); }

void OleStream::Seek(size_t position) {
  Flush();
  unread_ = {};
  if (!stream_->Seek(position)) ErrorStatus::Set(Error::FileRead);
  position_ = position;
}

void OleStream::Write(Bytes data) {
  if (unwritten_.size() + data.size() > kBufferSize) Flush();
  unwritten_.insert(unwritten_.end(), data.begin(), data.end());
  position_ += data.size();
}

void OleStream::Flush() {
  if (!unwritten_.empty() && !stream_->Write(unwritten_)) ErrorStatus::Set(Error::FileWrite);
  unwritten_.clear();
}

size_t OleStream::Read(std::span<uint8_t> buffer) {
  std::span<uint8_t> unfilled = buffer;
  while (!unfilled.empty() && (!unread_.empty() || Refill())) {
    const Bytes piece = unread_.first(std::min(unfilled.size(), unread_.size()));
    std::ranges::copy(piece, unfilled.begin());
    unread_ = unread_.subspan(piece.size());
    unfilled = unfilled.subspan(piece.size());
  }
  const size_t delivered = buffer.size() - unfilled.size();
  position_ += delivered;
  return delivered;
}

bool OleStream::Refill() {
  read_ahead_.resize(kBufferSize);
  const std::optional<size_t> count = stream_->Read(read_ahead_);
  unread_ = Bytes(read_ahead_).first(count.value_or(0));
  return count ? *count > 0 : ErrorStatus::Set(Error::FileRead);
}

// A seek empties the file's own buffer, so there is none unless it is needed.
bool OleStream::ReadAt(uint64_t position, std::span<uint8_t> buffer) {
  if (position != file_.position()) file_.Seek(position);
  return file_.Read(buffer) == buffer.size();
}

void OleStream::WriteAt(uint64_t position, Bytes bytes) {
  if (position != file_.position()) file_.Seek(position);
  file_.Write(bytes);
}

}  // namespace qalt
