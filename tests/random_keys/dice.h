// Seeded choices that come out the same with every standard library.
#pragma once

#include <initializer_list>
#include <iterator>
#include <random>
#include <string>

namespace qalt {

class Dice {
 public:
  explicit Dice(unsigned seed) : random_(seed) {}

  int Below(size_t bound) { return static_cast<int>(random_() % bound); }
  bool OneIn(int odds) { return Below(odds) == 0; }

  template <typename Choices>
  const auto& From(const Choices& choices) {
    return std::begin(choices)[Below(std::size(choices))];
  }
  std::string OneOf(std::initializer_list<const char*> texts) { return From(texts); }

  // Of rows that have a `weight`.
  template <typename Rows>
  const auto& Weighted(const Rows& rows) {
    int total = 0;
    for (const auto& row : rows) total += row.weight;
    auto row = std::begin(rows);
    for (int draw = Below(total); (draw -= row->weight) >= 0;) ++row;
    return *row;
  }

 private:
  std::mt19937 random_;
};

}  // namespace qalt
