// What a file type cannot hold of a workbook, which its writer leaves out and then tells.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/code_page.h"

namespace qalt {

class SaveLosses {
 public:
  enum class Kind {
    ListItems,
    RuleFormulas,
    Characters,
    References,
    TextsCut,
    Formulas,
    Cells,
    MergedAreas,
    Validations,
    Outlines,
    ValuesOfOtherKind,
    Numbers,
  };

  // Notes start with this object, and end with it. There is one at a time.
  SaveLosses();
  ~SaveLosses();
  SaveLosses(const SaveLosses&) = delete;
  SaveLosses& operator=(const SaveLosses&) = delete;

  // Each of these notes a loss, when a save is being watched.
  static void Note(Kind kind);
  // Notes the characters that a text brings into a code page, which may lack them. Each time a
  // text is noted its characters count again.
  static void NoteCharacters(std::u16string_view text);
  // A sheet name that the program whose files these are does not accept. Each is told once.
  static void NoteRefusedSheetName(std::u16string_view name);

  // How many of the characters noted so far the code page keeps, counted as often as noted.
  size_t KeptCharacterCount(platform::CodePage code_page) const;
  // Notes the loss of characters unless the code page keeps all that were noted.
  void NoteCharactersLostIn(platform::CodePage code_page);
  // Shows, in one message, each kind of loss that was noted.
  void Report() const;

 private:
  static inline SaveLosses* current_ = nullptr;
  unsigned kinds_ = 0;
  std::unordered_map<char16_t, size_t> characters_;  // Those not in ASCII, with their counts.
  size_t character_count_ = 0;
  std::vector<std::u16string> refused_sheet_names_;
};

}  // namespace qalt
