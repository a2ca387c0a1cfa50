/*
 * Writes and takes apart cell texts that carry a task behind markers. Before and After cut at a
 * marker, and the readers combine them. What they return are views into the caller's text, which
 * must outlive them.
 */
#include "model/book/cell_task_text.h"

#include "model/foundation/text.h"
#include "model/sheet.h"

namespace qalt {
namespace {

constexpr std::u16string_view kIconMarker = u"#Icon:";
constexpr std::u16string_view kTaskMarker = u"#Task:";
constexpr int kLastIconNumber = 98;

std::u16string_view Before(std::u16string_view text, std::u16string_view marker) {
  // Without the marker, find gives npos and the whole text is kept.
  return text.substr(0, text.find(marker));
}

std::u16string_view After(std::u16string_view text, std::u16string_view marker) {
  // Without the marker this is empty: for "abc" and "#Task:", 3 + 6 is cut back to 3.
  return text.substr(std::min(Before(text, marker).size() + marker.size(), text.size()));
}

}  // namespace

std::u16string FormatCellTaskText(std::u16string_view text, std::u16string_view source,
                                  TaskIcon icon) {
  std::u16string task(text);
  if (const int number = static_cast<int>(icon); number > 0 && number <= kLastIconNumber) {
    task.append(kIconMarker).append(IntToText(number));
  }
  return task.append(kTaskMarker).append(source);
}

bool TextHasTaskMarker(std::u16string_view text) {
  return text.find(kTaskMarker) != std::u16string_view::npos;
}

bool CellHasTask(const Sheet& sheet, CellPosition at) {
  const CellValue value = sheet.GetCellValue(at);
  return value.IsText() && TextHasTaskMarker(value.GetString());
}

TaskIcon GetTaskIconNumber(std::u16string_view text) {
  // Only the part ahead of the task marker is searched, so an icon marker within the source is
  // ignored. "Go#Icon:3#Task:x" leaves "3", which is Picture.
  const std::u16string_view number = After(Before(text, kTaskMarker), kIconMarker);
  if (number.empty()) return TaskIcon::None;
  return IsDigit(number.front()) ? TaskIcon{number.front() - u'0'} : TaskIcon::Ok;
}

CellTaskParts CutTextAtTaskIcon(std::u16string_view text) {
  // An icon marker alone makes no task and stays visible.
  if (!TextHasTaskMarker(text)) return {.text = text};
  const std::u16string_view shown = Before(Before(text, kTaskMarker), kIconMarker);
  return {shown, text.substr(shown.size())};
}

std::u16string_view ExtractCellTaskText(std::u16string_view text) {
  return CutTextAtTaskIcon(text).text;
}

std::u16string_view ExtractCellTaskSource(std::u16string_view text) {
  return After(text, kTaskMarker);
}

}  // namespace qalt
