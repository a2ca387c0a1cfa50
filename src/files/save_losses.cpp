/*
 * Collects what a save loses and tells it in one message. Writers call the static functions, which
 * reach the living SaveLosses through current_ and do nothing without one. Kinds are kept as bits,
 * characters as counts and refused sheet names as a list.
 */
#include "files/save_losses.h"

#include <algorithm>

#include "model/foundation/error_status.h"
#include "model/user_interface.h"

namespace qalt {
namespace {

// In the order of the kinds.
constexpr Error kMessages[] = {Error::ListItemsCut,
                               Error::RuleFormulasLost,
                               Error::CharactersLost,
                               Error::ReferencesLost,
                               Error::TextsCut,
                               Error::FormulasLost,
                               Error::CellsLeftOut,
                               Error::MergedAreasLost,
                               Error::ValidationsLost,
                               Error::OutlinesLost,
                               Error::ValuesOfOtherKindLost,
                               Error::NumbersLost};

}  // namespace

SaveLosses::SaveLosses() { current_ = this; }

SaveLosses::~SaveLosses() { current_ = nullptr; }

void SaveLosses::Note(Kind kind) {
  // Each kind has the bit of its number, so TextsCut, number 4, sets 16. Noting it again changes
  // nothing, and Report tells it once.
  if (current_) current_->kinds_ |= 1U << static_cast<int>(kind);
}

void SaveLosses::NoteCharacters(std::u16string_view text) {
  if (!current_) return;
  for (const char16_t c : text) {
    // ASCII is taken to be in every code page and is not counted.
    if (c < 0x80) continue;
    ++current_->characters_[c];
    ++current_->character_count_;
  }
}

void SaveLosses::NoteRefusedSheetName(std::u16string_view name) {
  if (!current_ || std::ranges::find(current_->refused_sheet_names_, name) !=
                       current_->refused_sheet_names_.end()) {
    return;
  }
  current_->refused_sheet_names_.emplace_back(name);
}

// A code page that lacks a character writes '?' for it.
size_t SaveLosses::KeptCharacterCount(platform::CodePage code_page) const {
  size_t kept = 0;
  for (const auto& [c, count] : characters_) {
    // A '?' in the text is ASCII and never gets into characters_, so this result always means a
    // loss. With one character noted three times and kept, and another noted twice and lacking, 3
    // of 5 are kept.
    if (platform::ToCodePage(std::u16string_view(&c, 1), code_page) != "?") kept += count;
  }
  return kept;
}

void SaveLosses::NoteCharactersLostIn(platform::CodePage code_page) {
  if (KeptCharacterCount(code_page) < character_count_) Note(Kind::Characters);
}

void SaveLosses::Report() const {
  std::u16string text;
  const auto add_line = [&](std::u16string_view line) {
    if (!text.empty()) text += u'\n';
    text += line;
  };
  for (int kind = 0; kind < std::ssize(kMessages); ++kind) {
    if (kinds_ & 1U << kind) add_line(ErrorStatus::LoadMessage(kMessages[kind]));
  }
  // One heading goes before all the refused names, which follow on a line each.
  if (!refused_sheet_names_.empty()) add_line(ErrorStatus::LoadMessage(Error::SheetNamesRefused));
  for (const std::u16string& name : refused_sheet_names_) add_line(name);
  if (!text.empty()) Ui().ShowMessage({.text = text});
}

}  // namespace qalt
