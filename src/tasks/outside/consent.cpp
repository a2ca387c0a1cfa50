#include "tasks/outside/consent.h"

#include <algorithm>

#include "engine/function_table.h"
#include "engine/value_stack.h"
#include "model/foundation/text.h"
#include "model/user_interface.h"
#include "model/workbook.h"
#include "tasks/execute_task.h"

namespace qalt {
namespace {

constexpr size_t kMaxShownTargetLength = 120;

// The task chooses this text, so it gets one short paragraph, after the question.
std::u16string Shortened(std::u16string_view target) {
  std::u16string shown(target.substr(0, kMaxShownTargetLength));
  std::ranges::replace_if(shown, platform::IsSpace, u' ');
  return target.size() > shown.size() ? shown + u"..." : shown;
}

// An argument of the call, as the command will take it.
std::u16string ArgumentText(ValueStack& stack, int index) {
  const int count = stack.argument_count();
  if (index >= count) return {};
  stack.Push(stack.Top(count - 1 - index));
  return stack.PopStringCopy();
}

// What the command is aimed at: the file, program, page, number or server.
std::u16string Target(FunctionIndex command, ValueStack& stack) {
  const auto argument = [&](int index) { return ArgumentText(stack, index); };
  if (command == Function::FTPUpload || command == Function::FTPDownload ||
      command == Function::HTTPDownload) {
    const StringId pattern =
        command == Function::FTPUpload ? StringId::UploadTarget : StringId::DownloadTarget;
    return FormatText(LoadString(pattern), {WithoutLogin(argument(1)), argument(0)});
  }
  if (command == Function::IBrowser) return WithoutLogin(argument(0));
  if (command == Function::RunApp && stack.argument_count() > 1) {
    return argument(0) + u' ' + argument(1);
  }
  return argument(0);
}

bool AskToReachOutside(FunctionIndex command, std::u16string_view target) {
  Ui().InvalidateViewNow(Repaint::Full);
  const std::u16string question = FormatText(LoadString(StringId::AllowTasksOutside),
                                             {GetFunctionEntry(command).name, Shortened(target)});
  return Ui().ShowMessage({.text = question,
                           .buttons = platform::MessageButtons::YesNo,
                           .icon = platform::MessageIcon::Warning,
                           .default_is_no = true}) == platform::Answer::Yes;
}

bool MayReachOutside(FunctionIndex command, ValueStack& stack) {
  Workbook& workbook = CurrentWorkbook();
  if (IsGlobalTaskRunning() || !workbook.has_outside_content) return true;
  if (!workbook.tasks_may_reach_outside) {
    workbook.tasks_may_reach_outside = AskToReachOutside(command, Target(command, stack));
  }
  return *workbook.tasks_may_reach_outside;
}

}  // namespace

void InstallOutsideQuestion() { InstallOutsideGate(MayReachOutside); }

std::u16string WithoutLogin(std::u16string_view address) {
  constexpr std::u16string_view kAfterScheme = u"://";
  const size_t scheme_end = address.find(kAfterScheme);
  const size_t start = scheme_end == address.npos ? 0 : scheme_end + kAfterScheme.size();
  const size_t login_end = address.rfind(u'@', address.find_first_of(u"/\\?#", start));
  std::u16string shown(address);
  if (login_end != address.npos && login_end >= start) shown.erase(start, login_end + 1 - start);
  return shown;
}

}  // namespace qalt
