// The one checked cursor through which the bytes of a file are read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/foundation/bytes.h"

namespace qalt {

// Reads little-endian fields. Asking for more than is left fails the reader for good: from then on
// everything reads as zero or empty, so a caller takes all its fields and then asks ok() once.
class ByteReader {
 public:
  explicit ByteReader(Bytes bytes) : rest_(bytes) {}

  bool ok() const { return ok_; }
  bool AtEnd() const { return rest_.empty(); }
  size_t remaining() const { return rest_.size(); }
  // For a field that was there but makes no sense.
  void Fail() {
    ok_ = false;
    rest_ = {};
  }

  // The next bytes, as a view of the buffer.
  Bytes Take(size_t count) {
    if (count > rest_.size()) {
      Fail();
      return {};
    }
    const Bytes taken = rest_.first(count);
    rest_ = rest_.subspan(count);
    return taken;
  }
  void Skip(size_t count) { Take(count); }

  // A number, or an array of them.
  template <typename T>
  T Get() {
    const Bytes bytes = Take(sizeof(T));
    return bytes.empty() ? T{} : LoadUnaligned<T>(bytes.data());
  }
  uint8_t U8() { return Get<uint8_t>(); }
  uint16_t U16() { return Get<uint16_t>(); }
  int16_t I16() { return Get<int16_t>(); }
  uint32_t U32() { return Get<uint32_t>(); }
  int32_t I32() { return Get<int32_t>(); }
  double F64() { return Get<double>(); }

  // That many 8-bit characters, as a view of the buffer.
  std::string_view Chars(size_t count) { return AsChars(Take(count)); }
  // That many UTF-16 units.
  std::u16string Utf16(size_t units) {
    if (units > remaining() / sizeof(char16_t)) {
      Fail();
      return {};
    }
    std::u16string text(units, u'\0');
    for (char16_t& unit : text) unit = U16();
    return text;
  }

 private:
  Bytes rest_;
  bool ok_ = true;
};

}  // namespace qalt
