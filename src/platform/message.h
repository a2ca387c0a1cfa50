// What a message box says, and what the user may answer.
#pragma once

#include <string>

namespace qalt::platform {

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageIcon { None, Information, Question, Warning, Error };
enum class Answer { Ok, Cancel, Yes, No };

struct Message {
  std::u16string text;
  MessageButtons buttons = MessageButtons::Ok;
  MessageIcon icon = MessageIcon::None;
  std::u16string caption = u"Qalt";
  bool default_is_no = false;  // The action key answers No instead of Yes.
};

}  // namespace qalt::platform
