// The string table. Its rows are in strings.inc.
#pragma once

#include <cstdint>
#include <string_view>

namespace qalt {

enum class StringId : uint16_t {
  None = 0,
#define QALT_STRING(name, id, text) name = (id),
#include "resources/strings.inc"
#undef QALT_STRING
};

// The id `offset` places on, for the items of a list: StringId::ColorBlack + index.
constexpr StringId operator+(StringId first, int offset) {
  return static_cast<StringId>(static_cast<int>(first) + offset);
}

// The text of that id; empty when the table has none.
std::u16string_view LoadString(StringId id);

}  // namespace qalt
