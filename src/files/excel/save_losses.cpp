/*
 * Gathers what a save loses and tells the user in one message. The constructor makes its object
 * the target of the static note functions, which do nothing when there is none, so code deep
 * inside a writer needs no reference to it.
 */
#include "files/excel/save_losses.h"

#include <algorithm>

#include "model/foundation/error_status.h"
#include "model/user_interface.h"

namespace qalt {
namespace {

// Indexed by SaveLosses::Kind, so both must keep the same order.
constexpr Error kMessages[] = {Error::ListItemsCut, Error::RuleFormulasLost, Error::CharactersLost};

}  // namespace

SaveLosses::SaveLosses() { current_ = this; }

SaveLosses::~SaveLosses() { current_ = nullptr; }

void SaveLosses::Note(Kind kind) {
  if (current_) current_->kinds_ |= 1U << static_cast<int>(kind);
}

// Only gathers the characters, each once; Report speaks of them only after Note(Kind::Characters).
void SaveLosses::NoteCharacters(std::u16string_view text) {
  if (!current_) return;
  for (const char16_t c : text) {
    if (c < 0x80 || current_->seen_[c]) continue;
    current_->seen_[c] = true;
    current_->characters_ += c;
  }
}

void SaveLosses::Report() const {
  std::u16string text;
  for (int kind = 0; kind < std::ssize(kMessages); ++kind) {
    if (!(kinds_ & 1U << kind)) continue;
    if (!text.empty()) text += u'\n';
    text += ErrorStatus::LoadMessage(kMessages[kind]);
  }
  if (!text.empty()) Ui().ShowMessage({.text = text});
}

}  // namespace qalt
