// What an Excel file cannot hold of a workbook, which its writer leaves out and then tells.
#pragma once

#include <bitset>
#include <string>
#include <string_view>

namespace qalt {

class SaveLosses {
 public:
  enum class Kind { ListItems, RuleFormulas, Characters };

  // Notes start with this object, and end with it. There is one at a time.
  SaveLosses();
  ~SaveLosses();
  SaveLosses(const SaveLosses&) = delete;
  SaveLosses& operator=(const SaveLosses&) = delete;

  // Notes a loss, when a save is being watched.
  static void Note(Kind kind);
  // Notes the characters that a text brings into a byte string, whose code page may lack them.
  static void NoteCharacters(std::u16string_view text);

  // Those not in ASCII.
  const std::u16string& characters() const { return characters_; }
  // Shows, in one message, each kind of loss that was noted.
  void Report() const;

 private:
  static inline SaveLosses* current_ = nullptr;
  unsigned kinds_ = 0;
  std::u16string characters_;
  std::bitset<0x10000> seen_;  // Of the characters.
};

}  // namespace qalt
