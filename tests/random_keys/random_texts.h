// What a random user types: mostly sound, often extreme, and about the cells, names, tasks and
// files of the busy workbook.
#pragma once

#include <string>

#include "random_keys/dice.h"

namespace qalt {

class RandomTexts {
 public:
  explicit RandomTexts(Dice& dice) : dice_(dice) {}

  std::string Number();
  std::string Word();
  std::string Name();
  std::string FileName();
  std::string Cell();
  std::string Area();
  // A cell, an area or a name, on any sheet.
  std::string Reference();
  // In the user's locale, with its "=".
  std::string Formula();
  // Anything that can be typed into a cell, but for a task.
  std::string Entry();
  // Its loops are short.
  std::string Task();

 private:
  std::string Expression(int depth);
  std::string Call(int function, int depth);
  std::string Argument(std::string_view hint, int depth);
  std::string Statement(int depth);

  Dice& dice_;
  bool in_task_ = false;
};

}  // namespace qalt
