#include "targets.h"

#include "commands/edit/paste_steps.h"
#include "engine/compile/compiler.h"
#include "engine/interpreter.h"
#include "engine/text/display_format.h"
#include "files/dbase/dbf_table.h"
#include "files/delimited_text.h"
#include "files/excel/pxl_format.h"
#include "files/excel/xls_format.h"
#include "files/file_types.h"
#include "files/imported_cells.h"
#include "files/memory_stream.h"
#include "files/native/native_format.h"
#include "model/foundation/scoped_value.h"
#include "model/foundation/text.h"
#include "model/operations/stored_cells.h"
#include "platform/heap.h"
#include "support/document_snapshot.h"

namespace qalt::fuzz {
namespace {

using enum FileType;

// An input has no room for choices, so its length makes them.
template <typename T>
T Choose(std::string_view input, std::initializer_list<T> choices) {
  return std::data(choices)[input.size() % choices.size()];
}

bool Load(TestDocument& document, FileType type, std::string_view bytes) {
  document.NewWorkbook(FileFormatOf(type).holds_workbook ? 0 : 1);
  Workbook& book = document.book();
  MemoryStream stream(AsBytes(bytes));
  ImportContext context{.stream = &stream};
  switch (type) {
    case Native: return ReadNativeWorkbook(book, context);
    case Excel95:
    case Excel97: return ReadXlsWorkbook(book, context);
    case PocketExcel: return ReadPxlWorkbook(book, context);
    case DBase: return ReadDbfTable(book.active_sheet(), stream);
    default: return ReadDelimitedText(book, context, type == TabText ? u'\t' : u',');
  }
}

void ShowEveryCell(TestDocument& document) {
  const ErrorAttempt some_formulas_have_no_text;
  for (const auto& sheet : document.book().sheets) {
    ForEachStoredCell(*sheet, CellRange::WholeSheet(), [&](CellPosition at, const Cell& cell) {
      const CellFormat& format = sheet->EffectiveFormat(at);
      EXPECT_TRUE(document.book().fonts.HasIndex(format.font()));
      FormatValueForDisplay(cell.value.Result(), format.number_format(),
                            sheet->ColumnWidthPixels(at.column), document.ui.measurer);
      sheet->GetCellText(at);
      cell.value.ToText();
    });
  }
}

// Whatever a file or the clipboard brings, no cell holds a longer text.
void ExpectTextsThatFitACell(const Workbook& book) {
  for (const auto& sheet : book.sheets) {
    ForEachStoredCell(*sheet, CellRange::WholeSheet(), [&](CellPosition at, const Cell& cell) {
      if (cell.value.IsText()) {
        EXPECT_LE(cell.value.GetString().size(), kMaxCellTextLength) << Narrow(CellToText(at));
      }
    });
  }
}

// No sheet has a name that shows nothing, or that another sheet has.
void CheckSheetNames(const Workbook& book) {
  for (const auto& sheet : book.sheets) {
    EXPECT_FALSE(IsBlankSheetName(sheet->name));
    EXPECT_EQ(book.FindSheet(sheet->name), sheet->index);
  }
}

// Recalculates, formats and saves. What was saved must open again.
void Exercise(TestDocument& document, std::string_view input) {
  CheckSheetNames(document.book());
  document.Recalculate();
  ShowEveryCell(document);

  // Text and dBase files spell out the blanks before a far cell too, which rightly takes long.
  constexpr int kMostPlaces = 10000;
  const bool is_wide =
      ActiveSheet().LastRowIndex() * (ActiveSheet().LastValueColumn() + 1) > kMostPlaces;
  const FileType type =
      is_wide ? Choose(input, {Native, Excel97, Excel95, PocketExcel})
              : Choose(input, {Native, Excel97, Excel95, PocketExcel, CommaText, DBase, Xml});
  const std::string saved = Saved(type);
  if (const Error error = ErrorStatus::Clear(); error != Error::None) {
    // Code that another format holds may be longer than a record of the native format.
    EXPECT_TRUE(type == Native && error == Error::RecordTooLong)
        << "error " << static_cast<int>(error) << " on saving type " << static_cast<int>(type);
  } else if (type != Xml && !saved.empty()) {
    document.ui.messages.clear();
    EXPECT_TRUE(Load(document, type, saved)) << "error " << static_cast<int>(ErrorStatus::code())
                                             << " on opening type " << static_cast<int>(type);
    // Nothing that this program writes reads as damaged.
    for (const platform::Message& message : document.ui.messages) {
      EXPECT_NE(message.text, ErrorStatus::LoadMessage(Error::UnreadParts));
    }
  }
}

template <FileType kType>
void OpenFile(TestDocument& document, std::string_view input) {
  if (!Load(document, kType, input)) return;
  ExpectTextsThatFitACell(document.book());
  Exercise(document, input);
}

// The names that a paste brings stay when it is undone.
std::string SheetsSnapshot() {
  const std::string document = DocumentSnapshot({.results = false});
  return document.substr(document.rfind("\nsheet [Sheet1]"));
}

// Undo must take back whatever was pasted, and a paste that fails must change nothing, or leave
// itself to undo, wherever memory runs out.
void Paste(TestDocument& document, std::string_view input) {
  MakeSample(document);
  document.ui.SelectRange(Area(Choose(input, {"A1", "B2", "A6:H13", "E2", "IU2"})));
  document.book().paste_options = Choose<PasteOptions>(
      input, {{}, {.formats = false, .skip_empty_cells = true}, {.only_results = true}});
  const std::string before = SheetsSnapshot();
  const std::optional<size_t> successes = Choose<std::optional<size_t>>(
      input, {std::nullopt, std::nullopt, std::nullopt, 0, 30, 300, 3000});

  {
    std::optional<platform::ScopedAllocationFailure> failure;
    if (successes) failure.emplace(*successes);
    if (input.starts_with('\t')) {
      PasteTextWithUndo(document.history, Wide(input));
    } else {
      PasteCellsWithUndo(document.history, AsBytes(input), {});
    }
  }
  const bool pasted = ErrorStatus::Clear() == Error::None;
  if (pasted) ExpectTextsThatFitACell(document.book());
  document.history.Undo();
  EXPECT_EQ(SheetsSnapshot(), before);
  document.history.Redo();
  if (pasted) Exercise(document, input);
}

void RunAsTask(TestDocument& document, std::u16string_view source) {
  const ErrorAttempt most_do_not_compile;
  const ScopedValue variables(document.book().task_variables, {});
  CodeBuffer code;
  if (FormulaCompiler::Compile(source, code, ActiveCellOrigin(), CompileMode::Task)) return;
  document.ui.wants_break = true;
  document.ui.answers = {platform::Answer::Yes};
  CurrentInterpreter().RunProgram(code.Detach(), u"Task");
}

// The input runs as a task, and then each of its lines is typed into a cell of column G.
void Compile(TestDocument& document, std::string_view input) {
  constexpr size_t kLongestEntry = 999;
  MakeSample(document);
  const std::u16string text = Wide(input);
  RunAsTask(document, text);

  CellPosition at = At("G1");
  for (std::u16string_view rest = text; const auto line = TakeNextListItem(rest, u'\n'); ++at.row) {
    const ErrorAttempt most_do_not_compile;
    auto typed = CellValue::ParseInput(line->substr(0, kLongestEntry), ActiveSheet().OriginOf(at));
    if (typed) ActiveSheet().SetCell(at, std::move(typed->value), 0);
  }
  Exercise(document, input);
}

template <FileType... kTypes>
Seeds SeedsOf(TestDocument& document) {
  return FileSeeds(document, {kTypes...});
}

const Target kTargets[] = {
    {"native", OpenFile<Native>, SeedsOf<Native>},
    {"excel", OpenFile<Excel97>, SeedsOf<Excel97, Excel95>},
    {"pocket-excel", OpenFile<PocketExcel>, SeedsOf<PocketExcel>},
    {"text", OpenFile<CommaText>, TextSeeds},
    {"dbase", OpenFile<DBase>, SeedsOf<DBase>},
    {"clipboard", Paste, ClipboardSeeds},
    {"compiler", Compile, FormulaSeeds},
    kWorkbookCode,
    kOtherWorkbook,
    kCompoundFile,
};

}  // namespace

std::span<const Target> Targets() { return kTargets; }

std::string Saved(FileType type) {
  Workbook& book = CurrentWorkbook();
  book.file_type = type;
  MemoryStream stream;
  if (type == Excel95 || type == Excel97) {
    WriteXlsWorkbook(book, {stream});
  } else {
    FileFormatOf(type).write(book, {stream}, 0);
  }
  return std::string(AsChars(stream.bytes()));
}

}  // namespace qalt::fuzz
