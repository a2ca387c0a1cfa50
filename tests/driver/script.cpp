/*
 * Carries out a script one line at a time. PlayLine takes the first word off, looks it up in
 * kLines and hands the rest to that row's function, which returns false for a line it cannot carry
 * out. Output goes through the player's Print, including a report of message boxes as they are
 * observed. The row's Reach decides whether a workbook must be shown first and whether the
 * application finishes an event afterwards.
 */
#include "driver/script.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "app/active_cell.h"
#include "app/application.h"
#include "app/command_table.h"
#include "commands/file/file_commands.h"
#include "driver/descriptions.h"
#include "engine/compile/compiler.h"
#include "files/file_types.h"
#include "model/foundation/text.h"
#include "model/grid/range_iterator.h"
#include "model/recalc_list.h"
#include "platform/window/automation.h"
#include "tasks/execute_task.h"

namespace qalt {
namespace {

namespace automation = platform::automation;
using platform::FromUtf8;

std::string_view WithoutLeadingBlanks(std::string_view text) {
  // With nothing but blanks the search gives npos, and min turns it into the size, which substr
  // accepts.
  return text.substr(std::min(text.find_first_not_of(" \t"), text.size()));
}

std::string_view Trimmed(std::string_view text) {
  // npos + 1 wraps round to 0, so a text of blanks only comes out empty.
  return WithoutLeadingBlanks(text.substr(0, text.find_last_not_of(" \t") + 1));
}

// Takes the first word, and the one blank after it, off the text.
std::string_view TakeWord(std::string_view& text) {
  const std::string_view word = text.substr(0, text.find(' '));
  text.remove_prefix(std::min(word.size() + 1, text.size()));
  return word;
}

// The name may be in quotes, as in a formula, but needs none.
std::optional<int> FindSheet(std::u16string_view name) {
  for (const std::unique_ptr<Sheet>& sheet : CurrentWorkbook().sheets) {
    if (EqualsNoCase(name, QuoteText(sheet->name, u'\''))) return sheet->index;
  }
  return CurrentWorkbook().FindSheet(name);
}

struct Cells {
  int sheet;
  CellRange range;
};

// By default they are on the active sheet.
std::optional<Cells> ParseCells(std::string_view reference) {
  const ErrorAttempt leaving_no_error;
  reference = Trimmed(reference);
  // The last mark divides, so a sheet's name may itself hold one.
  const size_t mark = reference.rfind('!');
  const bool names_sheet = mark != reference.npos;
  const std::optional<int> sheet =
      names_sheet ? FindSheet(FromUtf8(reference.substr(0, mark))) : ActiveSheet().index;
  if (names_sheet) reference.remove_prefix(mark + 1);
  const std::optional<ReferenceArea> area = ParseReferenceText(FromUtf8(reference));
  if (!sheet || !area || reference.find(' ') != reference.npos) return std::nullopt;
  return Cells{*sheet, area->range};
}

bool KeyLine(ScriptPlayer&, std::string_view names) {
  // All names are parsed before the first press, so a line with one bad name presses nothing. Two
  // blanks in a row yield an empty word, which is skipped.
  std::vector<platform::KeyPress> presses;
  while (!names.empty()) {
    const std::string_view name = TakeWord(names);
    if (name.empty()) continue;
    const std::optional<platform::KeyPress> press = automation::ParseKey(FromUtf8(name));
    if (!press) return false;
    presses.push_back(*press);
  }
  std::ranges::for_each(presses, automation::PressKey);
  return !presses.empty();
}

bool TypeLine(ScriptPlayer&, std::string_view text) {
  // Not trimmed: after the one blank that ends the word, further blanks are typed as well.
  automation::TypeText(FromUtf8(text));
  return true;
}

bool CommandLine(ScriptPlayer&, std::string_view number) {
  number = Trimmed(number);
  int id = 0;
  const auto [end, error] = std::from_chars(number.begin(), number.end(), id);
  // The whole argument must be a number; 12x stops before its end and is refused.
  if (error != std::errc() || end != number.end()) return false;
  automation::SendCommand(id);
  return true;
}

bool AnswerLine(ScriptPlayer&, std::string_view answer) {
  using enum automation::BoxAnswers;
  answer = Trimmed(answer);
  if (answer != "yes" && answer != "no" && answer != "manual") return false;
  automation::SetBoxAnswers(answer == "manual" ? Manual : answer == "yes" ? Yes : No);
  return true;
}

bool SelectLine(ScriptPlayer&, std::string_view range) {
  // Parsed before anything changes, so a refused line leaves an edit in progress alone.
  const std::optional<Cells> cells = ParseCells(range);
  if (!cells) return false;
  if (App().editor.editing()) App().editor.Cancel();
  if (cells->sheet != ActiveSheet().index) App().ActivateSheet(cells->sheet);
  App().SelectRange(cells->range);
  return true;
}

// A sheet's name in quotes may hold blanks.
std::string_view TakeReference(std::string_view& text) {
  const std::string_view whole = text;
  // In 'My Sheet'!A1 5 the name ends at 9, TakeWord then takes the 4 characters '!A1, and the
  // first 13 characters are the reference, leaving 5. An opening quote with no '! after it falls
  // back to the first word.
  const size_t name_end = text.starts_with('\'') ? text.find("'!") : 0;
  if (name_end == text.npos) return TakeWord(text);
  text.remove_prefix(name_end);
  return whole.substr(0, name_end + TakeWord(text).size());
}

bool EnterLine(ScriptPlayer& player, std::string_view cell_and_text) {
  const UpdateLock lock;
  // TakeReference cuts the cell off, so what remains is the text to enter.
  if (!SelectLine(player, TakeReference(cell_and_text))) return false;
  App().selection_mode = false;
  // A locked cell gets no text, yet the line counts as carried out. The new-value task runs only
  // when CommitChangedText returns true.
  if (!WarnIfActiveCellLocked() && App().CommitChangedText(FromUtf8(cell_and_text))) {
    RunCommand(Command::RunNewValueTask);
  }
  return true;
}

bool OpenLine(ScriptPlayer&, std::string_view path) {
  // A dialog would go on with a workbook that is no longer there.
  if (path.empty() || automation::DescribeTopWindow().kind != automation::WindowKind::Main) {
    return false;
  }
  if (App().editor.editing()) App().editor.Cancel();
  OpenWorkbookFile(platform::PathFromHost(path));
  return true;
}

bool SaveLine(ScriptPlayer&, std::string_view host_path) {
  const std::u16string path = platform::PathFromHost(host_path);
  if (!path.empty()) SaveWorkbookTo(path, FileTypeFromExtension(path));
  return !path.empty();
}

bool Save95Line(ScriptPlayer&, std::string_view path) {
  if (!path.empty()) SaveWorkbookTo(platform::PathFromHost(path), FileType::Excel95);
  return !path.empty();
}

bool TaskLine(ScriptPlayer&, std::string_view source) {
  if (App().editor.editing()) App().editor.Cancel();
  ExecuteTask({.name = u"temp", .source = FromUtf8(source)});
  return true;
}

bool RecalcLine(ScriptPlayer&, std::string_view) {
  CurrentRecalcList().RecalculateAll();
  App().InvalidateView(Repaint::Full);
  return true;
}

bool CellLine(ScriptPlayer& player, std::string_view reference) {
  const std::optional<Cells> cell = ParseCells(reference);
  if (!cell) return false;
  // Of a range, only the first cell is printed.
  player.Print(DescribeCell(*CurrentWorkbook().SheetAt(cell->sheet), cell->range.first()));
  return true;
}

bool DumpLine(ScriptPlayer& player, std::string_view) {
  for (const std::unique_ptr<Sheet>& sheet : CurrentWorkbook().sheets) {
    for (RangeIterator cells(*sheet, CellRange::WholeSheet()); cells.NextCell();) {
      player.Print(DescribeCell(*sheet, cells.position()));
    }
  }
  return true;
}

bool ScreenLine(ScriptPlayer& player, std::string_view) {
  player.Print(DescribeScreen());
  return true;
}

bool ShotLine(ScriptPlayer&, std::string_view path) {
  return automation::SaveScreenshot(platform::PathFromHost(path));
}

bool ClockLine(ScriptPlayer& player, std::string_view) {
  // Painting still due is finished first, so that its time counts in this lap.
  automation::FinishPainting();
  player.Print(Json::Object().Add("ms", player.Lap()));
  return true;
}

bool FakeLine(ScriptPlayer& player, std::string_view) {
  player.FakeOutside();
  return true;
}

enum class Reach {
  Window,   // Goes through the top window, whatever that is.
  Reads,    // Looks at the workbook.
  Changes,  // Calls into the program as an event would, so what follows an event follows it too.
};

// The arguments are what follows the name and one blank, untrimmed, so a function that ignores
// outer blanks trims them itself.
struct Line {
  std::string_view name;
  Reach reach;
  bool (*play)(ScriptPlayer& player, std::string_view arguments);
};

constexpr Line kLines[] = {
    {"key", Reach::Window, KeyLine},         {"type", Reach::Window, TypeLine},
    {"command", Reach::Window, CommandLine}, {"answer", Reach::Window, AnswerLine},
    {"fake", Reach::Window, FakeLine},       {"screen", Reach::Window, ScreenLine},
    {"shot", Reach::Window, ShotLine},       {"clock", Reach::Window, ClockLine},
    {"cell", Reach::Reads, CellLine},        {"dump", Reach::Reads, DumpLine},
    {"select", Reach::Changes, SelectLine},  {"enter", Reach::Changes, EnterLine},
    {"open", Reach::Changes, OpenLine},      {"save", Reach::Changes, SaveLine},
    {"save95", Reach::Changes, Save95Line},  {"task", Reach::Changes, TaskLine},
    {"recalc", Reach::Changes, RecalcLine},
};

}  // namespace

ScriptPlayer::ScriptPlayer(Printer print, BoxObserver observe_box) : print_(std::move(print)) {
  // The observer keeps a pointer to this player, so the player must stay at its address while it
  // lives, and the destructor takes the observer away. The box is printed before the other
  // observer, if any, hears of it.
  automation::SetBoxObserver([this, also = std::move(observe_box)](const platform::Message& box) {
    Print(Json::Object().Add("box", box.text).Add("caption", box.caption));
    if (also) also(box);
  });
}

ScriptPlayer::~ScriptPlayer() { automation::SetBoxObserver({}); }

bool ScriptPlayer::PlayLine(std::string_view line) {
  line = WithoutLeadingBlanks(line);
  if (line.empty() || line.starts_with('#')) return true;
  // TakeWord also shortens the line, which is why the row's function gets only the arguments.
  const Line* row = std::ranges::find(kLines, TakeWord(line), &Line::name);
  if (row == std::end(kLines)) return false;
  // While a file is being read, as under its password dialog, there is no workbook to work on.
  if (row->reach != Reach::Window && !App().workbook_shown()) return false;

  const bool played = row->play(*this, line);
  // Changing lines call the program directly and not through an event, so the end of an event is
  // run here; a refused line skips it.
  if (played && row->reach == Reach::Changes) App().FinishEvent();
  return played;
}

double ScriptPlayer::Lap() {
  // One reading of the clock ends this lap and starts the next, so no time falls between them.
  const auto now = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::milli>(now - std::exchange(lap_start_, now)).count();
}

}  // namespace qalt
