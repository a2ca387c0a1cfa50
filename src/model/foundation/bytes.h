// Little-endian numbers at any alignment, as compiled code and files hold them.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <type_traits>

namespace qalt {

static_assert(std::endian::native == std::endian::little);

using Bytes = std::span<const uint8_t>;

template <typename T>
T LoadUnaligned(const uint8_t* at) {
  static_assert(std::is_trivially_copyable_v<T>);
  T value;
  std::memcpy(static_cast<void*>(&value), at, sizeof value);
  return value;
}

template <typename T>
void StoreUnaligned(uint8_t* at, const T& value) {
  static_assert(std::is_trivially_copyable_v<T>);
  std::memcpy(at, &value, sizeof value);
}

// The bytes of an object, valid as long as the object is.
template <typename T>
Bytes BytesOf(const T& value) {
  static_assert(std::is_trivially_copyable_v<T>);
  return {reinterpret_cast<const uint8_t*>(&value), sizeof value};
}

// Texts and bytes as views of each other.
template <typename Unit>
Bytes AsBytes(std::basic_string_view<Unit> text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size() * sizeof(Unit)};
}
inline std::string_view AsChars(Bytes bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// A run of bits within a word of flags.
struct BitField {
  int shift;
  int width;

  constexpr uint32_t mask() const { return ((uint32_t{1} << width) - 1) << shift; }
  constexpr int Get(uint32_t word) const { return static_cast<int>((word & mask()) >> shift); }
  template <typename Word>
  constexpr void Set(Word& word, int value) const {
    word = static_cast<Word>((word & ~mask()) | ((static_cast<uint32_t>(value) << shift) & mask()));
  }
};

}  // namespace qalt
