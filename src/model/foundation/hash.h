// Hashing of records, for the tables that find them by content.
#pragma once

#include <cstddef>
#include <functional>
#include <tuple>

namespace qalt {

template <typename... Fields>
size_t HashOfFields(const std::tuple<const Fields&...>& fields) {
  constexpr size_t kMultiplier = 1000003;
  size_t hash = 0;
  std::apply(
      [&](const Fields&... field) {
        ((hash = hash * kMultiplier ^ std::hash<Fields>()(field)), ...);
      },
      fields);
  return hash;
}

}  // namespace qalt
