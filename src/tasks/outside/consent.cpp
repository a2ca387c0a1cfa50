#include "tasks/outside/consent.h"

#include <cstdio>
#include <vector>

#include "engine/function_table.h"
#include "engine/value_stack.h"
#include "model/foundation/text.h"
#include "model/user_interface.h"
#include "model/workbook.h"
#include "platform/characters.h"
#include "platform/programs.h"
#include "tasks/execute_task.h"

namespace qalt {
namespace {

// A text longer than this loses its middle, so that both its start and its end are seen.
constexpr size_t kMaxShownPartLength = 200;
constexpr size_t kMaxShownParts = 40;
constexpr char16_t kLeftOut = u'\u2026';

// The text with each character that would hide, turn or stand in for other text where it is drawn
// written as its code, such as <U+202E>.
std::u16string Escaped(std::u16string_view text) {
  std::u16string shown;
  for (size_t at = 0; at < text.size();) {
    const bool is_pair = at + 1 < text.size() && platform::IsHighSurrogate(text[at]) &&
                         platform::IsLowSurrogate(text[at + 1]);
    const size_t length = is_pair ? 2 : 1;
    const char32_t code = is_pair ? platform::CodePointOf(text[at], text[at + 1]) : text[at];
    if (platform::unicode::IsUnseen(code)) {
      char written[sizeof "<U+10FFFF>"];
      std::snprintf(written, sizeof written, "<U+%04X>", static_cast<unsigned>(code));
      shown += FromAscii(written);
    } else {
      shown += text.substr(at, length);
    }
    at += length;
  }
  return shown;
}

// The task chooses this text, which is therefore never cut at its end. Nor is it cut inside a
// character, whose halves would show as codes that the command never gets.
std::u16string Shortened(std::u16string_view text) {
  if (text.size() <= kMaxShownPartLength) return std::u16string(text);
  const size_t half = kMaxShownPartLength / 2;
  size_t head = half;
  if (platform::IsLowSurrogate(text[head]) && platform::IsHighSurrogate(text[head - 1])) --head;
  size_t tail = text.size() - half;
  if (platform::IsLowSurrogate(text[tail]) && platform::IsHighSurrogate(text[tail - 1])) ++tail;
  return std::u16string(text.substr(0, head)) + kLeftOut + std::u16string(text.substr(tail));
}

// One part to a line, each as it is seen. Parts beyond the limit are left out in the middle.
std::u16string Lines(const std::vector<std::u16string>& parts) {
  std::u16string lines;
  for (size_t index = 0; index < parts.size(); ++index) {
    const size_t from_end = parts.size() - index;
    if (index == kMaxShownParts / 2 && from_end > kMaxShownParts / 2) {
      lines += u'\n';
      lines += kLeftOut;
      index = parts.size() - kMaxShownParts / 2 - 1;
      continue;
    }
    if (index > 0) lines += u'\n';
    lines += parts[index].empty() ? u"\"\"" : Escaped(Shortened(parts[index]));
  }
  return lines;
}

// An argument of the call, as the command will take it.
std::u16string ArgumentText(ValueStack& stack, int index) {
  const int count = stack.argument_count();
  if (index >= count) return {};
  stack.Push(stack.Top(count - 1 - index));
  return stack.PopStringCopy();
}

// What the command is aimed at: the file, program and each of its arguments, page, number, server
// or cells.
std::vector<std::u16string> Target(FunctionIndex command, ValueStack& stack) {
  const auto argument = [&](int index) { return ArgumentText(stack, index); };
  if (command == Function::FTPUpload || command == Function::FTPDownload ||
      command == Function::HTTPDownload) {
    const StringId pattern =
        command == Function::FTPUpload ? StringId::UploadTarget : StringId::DownloadTarget;
    return {FormatText(LoadString(pattern), {WithoutLogin(argument(1)), argument(0)})};
  }
  if (command == Function::IBrowser) return {WithoutLogin(argument(0))};
  if (command == Function::RunApp) {
    std::vector<std::u16string> parts{argument(0)};
    for (const std::string& word : platform::SplitCommandLine(argument(1))) {
      parts.push_back(platform::FromUtf8(word));
    }
    return parts;
  }
  if (command == Function::Copy || command == Function::Paste) {
    return {ReferenceToText(
        ReferenceArea::OnSheet(ActiveSheet().index, ActiveSheet().selection.range))};
  }
  return {argument(0)};
}

bool AskToReachOutside(FunctionIndex command, const std::vector<std::u16string>& target) {
  Ui().InvalidateViewNow(Repaint::Full);
  const std::u16string question = FormatText(LoadString(StringId::AllowTasksOutside),
                                             {GetFunctionEntry(command).name, Lines(target)});
  return Ui().ShowMessage({.text = question,
                           .buttons = platform::MessageButtons::YesNo,
                           .icon = platform::MessageIcon::Warning,
                           .default_is_no = true}) == platform::Answer::Yes;
}

bool MayReachOutside(FunctionIndex command, ValueStack& stack) {
  Workbook& workbook = CurrentWorkbook();
  if (IsOnlyGlobalTaskRunning() || !workbook.has_outside_content) return true;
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
