// Targets that run what a file brings, and that read the files that a workbook reaches.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>

#include "engine/compile/compiler.h"
#include "engine/interpreter.h"
#include "engine/text/formula_text.h"
#include "files/code_verifier.h"
#include "files/excel/xls/ole_stream.h"
#include "files/excel/xls_format.h"
#include "files/file_types.h"
#include "files/memory_stream.h"
#include "files/native/native_format.h"
#include "model/book/cell_task_text.h"
#include "model/foundation/scoped_value.h"
#include "model/foundation/text.h"
#include "model/operations/stored_cells.h"
#include "platform/host_path.h"
#include "targets.h"

namespace qalt::fuzz {
namespace {

using enum FileType;

constexpr std::string_view kCompoundFileMark = "\xD0\xCF\x11\xE0";

// The kinds that a finished value may have. Others, such as ReturnAddress, belong to the running
// of code and must not turn up in a cell or a result.
bool IsNameable(ValueKind kind) {
  using enum ValueKind;
  return kind == Empty || kind == Number || kind == DateTime || kind == Text || kind == Logical ||
         kind == Error;
}

void ExpectNameableCells(TestDocument& document) {
  for (const auto& sheet : document.book().sheets) {
    ForEachStoredCell(*sheet, CellRange::WholeSheet(), [&](CellPosition at, const Cell& cell) {
      EXPECT_TRUE(IsNameable(cell.value.Result().kind))
          << "kind " << static_cast<int>(cell.value.Result().kind) << " at " << at.row << ","
          << at.column;
    });
  }
}

void ExpectNameableResult(CodeBlock code, CellOrigin origin) {
  // The evaluation may give no value at all, which is accepted; only a value that does come out is
  // checked.
  const std::optional<OwnedValue> result =
      CurrentInterpreter().EvaluateNested(code, origin, Dereference::Yes);
  if (result) EXPECT_TRUE(IsNameable((*result)->kind)) << static_cast<int>((*result)->kind);
}

// Code that a file brings is the code of its text: the whole text compiles, to code that
// computes the same and shows the same text.
void ExpectCodeOfItsText(CodeBlock code, CellOrigin origin) {
  // Names and rules may lack code, as a rule's second formula often does, and then there is
  // nothing to compare.
  if (!code) return;
  constexpr size_t kWhole = std::numeric_limits<size_t>::max();
  const std::u16string text = FormulaTextWriter::Write(code, origin, kWhole);
  // Clear returns the pending error as well as removing it. Asking after each step shows whether
  // the writing or the compiling failed, and keeps one failure from being counted again.
  EXPECT_EQ(ErrorStatus::Clear(), Error::None) << Narrow(text);
  const OwnedCode again = CompileToCode(text, origin);
  EXPECT_EQ(ErrorStatus::Clear(), Error::None) << Narrow(text);
  // The failure has been reported by now; without code there is nothing to write back.
  if (!again) return;
  // Text and code have to settle after one round: the text of the new code must equal the text
  // that it was compiled from.
  EXPECT_EQ(FormulaTextWriter::Write(again, origin, kWhole), text);
  EXPECT_TRUE(IsCodeOfItsText(code, origin)) << Narrow(text);
}

void ExpectCodeOfItsTexts(Workbook& book) {
  for (const auto& sheet : book.sheets) {
    ForEachStoredCell(*sheet, CellRange::WholeSheet(), [&](CellPosition, const Cell& cell) {
      if (!cell.value.IsFormula()) return;
      const FormulaCell& formula = *cell.value.formula();
      ExpectCodeOfItsText(PooledCode(formula.code), formula.origin);
      // What the formula bar shows is the whole text, or none when it is too long for any.
      const std::u16string shown = formula.GetFormulaText();
      if (ErrorStatus::Clear() == Error::FormulaTooComplex) {
        EXPECT_EQ(shown, u"");
      } else {
        EXPECT_EQ(shown, FormulaTextWriter::Write(PooledCode(formula.code), formula.origin,
                                                  std::numeric_limits<size_t>::max()));
      }
    });
    for (const ValidationArea& item : sheet->validations) {
      // A rule's formulas are relative to the first cell of its area, so they are written and
      // compiled from there.
      const CellOrigin origin = sheet->OriginOf(item.area.first());
      ExpectCodeOfItsText(item.rule->formula1, origin);
      ExpectCodeOfItsText(item.rule->formula2, origin);
    }
  }
  // A name belongs to no cell, so its relative references are read from the active one.
  for (const DefinedName& name : book.names) ExpectCodeOfItsText(name.code, ActiveCellOrigin());
}

// As a file's task runs, a runaway one broken off. Whatever compiles keeps the stack's contract.
void RunTaskSource(TestDocument& document, std::u16string_view source) {
  const ErrorAttempt most_do_not_compile;
  // Each source starts with no variables, so that what one task leaves behind does not change how
  // the next one runs.
  const ScopedValue variables(document.book().task_variables, {});
  CodeBuffer buffer;
  // Compile returns true for an error, so only sources that did compile go on.
  if (FormulaCompiler::Compile(source, buffer, ActiveCellOrigin(), CompileMode::Task)) return;
  const OwnedCode code = buffer.Detach();
  // The verifier has to accept whatever the compiler makes. This is asked before the code runs, so
  // that a disagreement shows even if the run itself goes well.
  EXPECT_TRUE(VerifyTaskCode(code.code())) << Narrow(source);
  // Both are set before every run: the wish to break interrupts the task, and the answer Yes
  // confirms it. Without them, a source such as an endless while loop would hold up the fuzzer.
  document.ui.wants_break = true;
  document.ui.answers = {platform::Answer::Yes};
  CurrentInterpreter().RunProgram(code, u"Task");
  // A return address has a meaning only while the code that pushed it runs, so no variable may
  // keep one.
  for (const TaskVariable& variable : document.book().task_variables) {
    EXPECT_NE(variable.value->kind, ValueKind::ReturnAddress);
  }
}

// As a native file, else as the workbook stream of an Excel file.
std::optional<FileType> LoadEither(TestDocument& document, std::string_view input) {
  for (const FileType type : {Native, Excel97}) {
    // The first reader may fail halfway. Its error, its partly filled workbook and its position in
    // the stream are all replaced, so that the second reader starts as if it were the first.
    ErrorStatus::Clear();
    document.NewWorkbook(0);
    MemoryStream stream(AsBytes(input));
    ImportContext context{.stream = &stream};
    Workbook& book = document.book();
    if (type == Native ? ReadNativeWorkbook(book, context) : ReadXlsWorkbook(book, context)) {
      return type;
    }
  }
  return std::nullopt;
}

// Runs every task and cell task of the file, evaluates every name and validation formula, then
// redefines names and recalculates.
void RunWorkbookCode(TestDocument& document, std::string_view input) {
  const std::optional<FileType> type = LoadEither(document, input);
  if (!type) return;
  ExpectCodeOfItsTexts(document.book());
  Workbook& book = document.book();
  // A task may change the book while it runs. So the size is asked anew each time, and the source
  // is copied instead of being read from the list during the run.
  for (int index = 0; index < book.tasks.size(); ++index) {
    RunTaskSource(document, std::u16string(book.tasks[index].source));
  }
  // The sources are gathered first and run afterwards, since a task could change the very cells
  // that are being walked.
  std::vector<std::u16string> cell_tasks;
  for (const auto& sheet : book.sheets) {
    ForEachStoredCell(*sheet, CellRange::WholeSheet(), [&](CellPosition, const Cell& cell) {
      if (cell.value.IsText() && TextHasTaskMarker(cell.value.GetString())) {
        cell_tasks.emplace_back(ExtractCellTaskSource(cell.value.GetString()));
      }
    });
  }
  for (const std::u16string& source : cell_tasks) RunTaskSource(document, source);

  for (int index = 0; index < book.names.size(); ++index) {
    ExpectNameableResult(book.names[index].code, ActiveCellOrigin());
  }
  for (const auto& sheet : book.sheets) {
    for (const ValidationArea& item : sheet->validations) {
      const CellOrigin origin = sheet->OriginOf(item.area.first());
      ExpectNameableResult(item.rule->formula1, origin);
      ExpectNameableResult(item.rule->formula2, origin);
    }
  }

  // The first name that has code now stands for its own text, and the last one for a number.
  {
    const ErrorAttempt some_names_have_no_text;
    for (int index = 0; index < book.names.size(); ++index) {
      if (!book.names[index].code) continue;
      // The name and its text are copied out before Define changes the list that they come from.
      // If the book has a single name, it gets its own text first and then =2.
      book.names.Define(std::u16string(book.names[index].name), book.names.GetFormulaText(index));
      break;
    }
    if (book.names.size() > 0) book.names.Define(std::u16string(book.names.back().name), u"=2");
  }
  // Formulas that use the two names now meet other code than the file brought, and their results
  // still have to be of a kind that a cell may hold.
  document.Recalculate();
  ExpectNameableCells(document);
}

// Where the files that the targets read lie, while the fuzzer runs.
const std::string& Folder() {
  struct Scratch {
    Scratch() : path(std::filesystem::temp_directory_path() / "qalt-fuzz-XXXXXX") {
      // mkdtemp writes the name that it chose over the X's in the string itself. If it fails there
      // is nowhere to put the files, so the program ends.
      if (!mkdtemp(path.data())) std::abort();
    }
    ~Scratch() { std::filesystem::remove_all(path); }
    std::string path;
  };
  // Made at the first call and kept, so that all inputs share one folder. It is deleted when the
  // program exits normally.
  static const Scratch scratch;
  return scratch.path;
}

// The input is another workbook, which this one's formulas read.
void ReadOtherWorkbook(TestDocument& document, std::string_view input) {
  // The name has to suit the content, because the formulas below reach the file by this name.
  // Whatever does not begin like a compound file is offered as a native one.
  const std::string name = input.starts_with(kCompoundFileMark) ? "other.xls" : "other.qx";
  // The stream is a temporary, so the file is closed at the end of this statement, before the
  // recalculation opens it. Truncating removes the rest of a longer earlier input.
  std::ofstream(Folder() + "/" + name, std::ios::binary | std::ios::trunc) << input;
  document.NewWorkbook(1);
  document.book().file_name = platform::PathFromHost(Folder() + "/own.qx");
  // The formulas reach the file in several ways: by one cell, by a range, by two sheets in one
  // formula, and by a quoted name. The input need not have all these sheets.
  document.PutRows("A1", {{"=[" + name + "]Sheet1!A1", "=Sum([" + name + "]Sheet2!A1:H20)",
                           "=[" + name + "]Sheet1!B2&[" + name + "]Sheet3!C3",
                           "=CountA('[" + name + "]Sheet1'!A1:C9)"}});
  document.Recalculate();
  ExpectNameableCells(document);
}

// The input is a compound file, whose workbook stream is read whole, in pieces, and from places.
void ReadCompoundFile(TestDocument& document, std::string_view input) {
  MemoryStream file(AsBytes(input));
  {
    OleStream stream(file);
    if (!OpenWorkbookStream(stream)) return;
    // The size depends on the input, so that pieces end at ever different places: 10000 bytes give
    // 10000 % 4099 + 1 = 1803. The 1 keeps the buffer from being empty, with which the loop below
    // would stop at once.
    std::vector<uint8_t> buffer(1 + input.size() % 4099);
    size_t total = 0;
    while (const size_t read = stream.Read(buffer)) total += read;
    // The middle, the end, one byte past the end, and last the start, which is thus reached from
    // beyond the end.
    for (const size_t at : {total / 2, total, total + 1, size_t{0}}) {
      stream.Seek(at);
      // No more may come than is left: with 10 bytes in all, at most 5 from place 5 and none from
      // 10 or 11. The case past the end is kept apart because the unsigned difference would wrap
      // round to a huge number.
      EXPECT_LE(stream.Read(buffer), at <= total ? total - at : 0);
    }
  }
  // Reading in pieces may have left an error behind. The whole file is then read from a stream of
  // its own, so that nothing of the first reading affects it.
  ErrorStatus::Clear();
  document.NewWorkbook(0);
  MemoryStream again(AsBytes(input));
  ImportContext context{.stream = &again};
  if (ReadXlsFile(document.book(), context)) ExpectNameableCells(document);
}

// A sample with names of every shape, and tasks that use them.
void AddCode(TestDocument& document) {
  MakeSample(document);
  Workbook& book = document.book();
  // The three names differ in shape: a calculation that uses other names, a range, and an If
  // without a second result.
  book.names.Define(u"Twice", u"=Tax*2+If(A1,Label,Sum(A1:B2))");
  book.names.Define(u"Corner", u"=$A$1:$B$3");
  book.names.Define(u"Maybe", u"=If(B1,1)");
  // The for loop runs seven times, with i from 1 to 19 in steps of 3. The names are used inside
  // both loops and in plain assignments, where Corner offers a whole range to a variable.
  book.tasks.AddTask(u"Loops",
                     u"t = 0 for i = 1 to 20 step 3 t = t + Twice end "
                     u"while t > 0 do t = t - Tax * 100 end x = Corner y = Maybe");
  // Runs the task above by its name, so that the seeds have a task that calls another. G1 does the
  // same from a cell.
  book.tasks.AddTask(u"Calls", u"Loops y = If(Tax, Label, 1) & Len(Label) if y then z = 1 end");
  book.tasks.AddTask(u"OnFileOpen", u"z = Sum(Corner) + Twice");
  document.Put("G1", "Go#Icon:1#Task:v = Twice + 1 Loops");
  document.Put("G2", "Plain#Task:w = Label & Maybe");
  ValidationRule rule;
  rule.SetType(ValidationType::Custom);
  rule.formula1 = CompileToCode(u"=Twice>Maybe", {});
  document.sheet().validations.AppendItem(std::make_shared<ValidationRule>(std::move(rule)),
                                          Area("G1:G9"));
  // Calculated before saving, so that the seeds carry results along with the formulas.
  document.Recalculate();
}

Seeds SavedWithCode(TestDocument& document) {
  AddCode(document);
  return {Saved(Native), Saved(Excel97), Saved(Excel95)};
}

// Whole files, as they lie on the disk.
Seeds FilesWithCode(TestDocument& document, std::initializer_list<FileType> types) {
  AddCode(document);
  Seeds seeds;
  for (const FileType type : types) {
    // Every type uses the same path, so each file has to be read back before the next one is saved
    // over it.
    const std::string path = Folder() + "/seed";
    document.book().file_type = type;
    document.book().SaveToFile(platform::PathFromHost(path));
    std::ifstream file(path, std::ios::binary);
    seeds.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  return seeds;
}

Seeds OtherWorkbookSeeds(TestDocument& document) {
  return FilesWithCode(document, {Native, Excel97});
}

Seeds CompoundFileSeeds(TestDocument& document) {
  // There is no native file among these, as the target goes no further when it finds no workbook
  // stream in a compound file.
  return FilesWithCode(document, {Excel97, Excel95});
}

}  // namespace

// Each target joins a name, the function that is run on an input, and the function that makes the
// first inputs from a document.
const Target kWorkbookCode{"workbook-code", RunWorkbookCode, SavedWithCode};
const Target kOtherWorkbook{"other-workbook", ReadOtherWorkbook, OtherWorkbookSeeds};
const Target kCompoundFile{"compound-file", ReadCompoundFile, CompoundFileSeeds};

}  // namespace qalt::fuzz
