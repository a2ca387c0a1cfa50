/*
 * Finds the text of an error and shows the pending one to the user.
 */
#include "model/foundation/error_status.h"

#include "model/foundation/text.h"
#include "model/user_interface.h"
#include "resources/strings.h"

namespace qalt {

std::u16string ErrorStatus::LoadMessage(Error error) {
  const int number = static_cast<int>(error);
  const auto id = static_cast<StringId>(static_cast<int>(StringId::ErrorMessages) + number);
  const std::u16string_view text = LoadString(id);
  return text.empty() ? FormatText(u"Error no. %i", {IntToText(number)}) : std::u16string(text);
}

void ErrorStatus::Report() {
  // Clear runs before the box opens, so an error raised while it is shown is recorded as a new
  // one.
  if (IsPending()) Ui().ShowMessage({.text = LoadMessage(Clear())});
}

}  // namespace qalt
