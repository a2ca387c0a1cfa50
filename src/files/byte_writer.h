// Builds the body of a record from little-endian fields.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "model/foundation/bytes.h"

namespace qalt {

// Each integer field takes the low bits of its argument. Calls can be chained:
//
//   stream.WriteRecord(type, body.Clear().U16(row).U16(column).bytes());
class ByteWriter {
 public:
  Bytes bytes() const { return bytes_; }
  size_t size() const { return bytes_.size(); }
  // Keeps the storage, so that one writer serves many records without allocating.
  ByteWriter& Clear() {
    bytes_.clear();
    return *this;
  }

  ByteWriter& Append(Bytes bytes) {
    if (!bytes.empty()) std::memcpy(Extend(bytes.size()), bytes.data(), bytes.size());
    return *this;
  }
  // A number, or an array of them.
  template <typename T>
  ByteWriter& Put(const T& value) {
    return Append(BytesOf(value));
  }
  ByteWriter& U8(uint64_t value) { return Put(static_cast<uint8_t>(value)); }
  ByteWriter& U16(uint64_t value) { return Put(static_cast<uint16_t>(value)); }
  ByteWriter& U32(uint64_t value) { return Put(static_cast<uint32_t>(value)); }
  ByteWriter& F64(double value) { return Put(value); }
  ByteWriter& Zeros(size_t count) {
    Extend(count);
    return *this;
  }

  // Texts, with neither a length nor a terminator.
  ByteWriter& Chars(std::string_view text) { return Append(AsBytes(text)); }
  ByteWriter& Utf16(std::u16string_view text) { return Append(AsBytes(text)); }

  // Overwrites a field that was written before.
  template <typename T>
  void PatchAt(size_t offset, const T& value) {
    StoreUnaligned(&bytes_[offset], value);
  }

 private:
  uint8_t* Extend(size_t count) {
    bytes_.resize(size() + count);
    return bytes_.data() + size() - count;
  }

  std::vector<uint8_t> bytes_;
};

}  // namespace qalt
