// Writes the globals of an Excel workbook, and then each of its sheets.
#include "files/excel/biff_strings.h"
#include "files/excel/task_sheet.h"
#include "files/excel/xls/book_names.h"
#include "files/excel/xls/xls_output.h"
#include "files/excel/xls_format.h"
#include "files/memory_stream.h"
#include "files/save_losses.h"
#include "model/foundation/scoped_value.h"
#include "model/foundation/text.h"
#include "model/operations/stored_cells.h"
#include "model/recalc_list.h"
#include "platform/code_page.h"

namespace qalt {
namespace {

using biff::Type;

void WriteUserName(XlsOutput& out) {
  constexpr size_t kSize8 = 112;
  constexpr size_t kSize5 = 32;
  constexpr std::string_view kUser = "Name";
  ByteWriter& body = out.Begin(Type::WriteAccess);
  out.is_biff8() ? body.U16(kUser.size()).U8(0).Chars(kUser) : body.U8(0);
  body.Chars(std::string((out.is_biff8() ? kSize8 : kSize5) - body.size(), ' '));
  out.End();
}

void WriteTabIds(int count, XlsOutput& out) {
  ByteWriter& body = out.Begin(Type::TabId);
  for (int id = 0; id < count; ++id) {
    out.MakeRoom(sizeof(uint16_t));
    body.U16(id);
  }
  out.End();
}

void WriteXlsNameRecords(XlsOutput& out) {
  constexpr uint16_t kIsBuiltin = 0x0020;
  ByteWriter text;
  for (const DefinedName& name : out.workbook().names) {
    const Bytes tokens = out.formulas().TranslateCodeToPtgs({}, name.code, FormulaPlace::Name);
    const bool is_builtin = !name.name.empty() && name.name[0] < u' ';
    // The name's length stands apart from its characters.
    WriteStringU8(out.dialect(), name.name, text.Clear());
    ByteWriter& body = out.Begin(Type::Name).U16(is_builtin ? kIsBuiltin : 0).U8(0);
    body.Append(text.bytes().first(1)).U16(tokens.size()).Zeros(biff::kNameScopeAndTextsSize);
    body.Append(text.bytes().subspan(1)).Append(tokens);
    out.End();
  }
}

void WriteWindow(XlsOutput& out) {
  constexpr int kLeft = 360, kTop = 120, kWidth = 11280, kHeight = 6225;
  constexpr int kShowsScrollBars = 0x0018;
  constexpr int kSelectedTabs = 1;
  constexpr int kTabsShare = 600;
  const Workbook& workbook = out.workbook();
  const bool shows_tabs = workbook.show_sheet_tabs || !out.is_biff8();
  const std::optional<int> first_visible = workbook.sheets.FindIf(
      [](const auto& sheet) { return sheet->visibility == Visibility::Visible; });
  out.WriteWords(
      Type::Window1,
      {kLeft, kTop, kWidth, kHeight, kShowsScrollBars | (shows_tabs ? biff::kShowsTabs : 0),
       workbook.active_sheet().index, first_visible.value_or(0), kSelectedTabs, kTabsShare});
}

// Excel takes no more than 31 characters, none of these, no apostrophe at either end, and not the
// name that it keeps for a sheet of its own.
bool ExcelAcceptsSheetName(std::u16string_view name) {
  constexpr size_t kMaxLength = 31;
  constexpr std::u16string_view kRefused = u":\\/?*[]";
  constexpr std::u16string_view kReserved = u"History";
  return name.size() <= kMaxLength && name.find_first_of(kRefused) == name.npos &&
         !name.starts_with(u'\'') && !name.ends_with(u'\'') && !EqualsNoCase(name, kReserved);
}

// Returns where in the stream the offset of the sheet's BOF is to go.
size_t WriteBoundSheet(std::u16string_view name, Visibility visibility, XlsOutput& out) {
  constexpr uint8_t kWorksheet = 0;
  const size_t offset_position = out.stream().position() + Record::kHeaderSize;
  ByteWriter& body = out.Begin(Type::BoundSheet).U32(0);
  WriteStringU8(out.dialect(), name, body.U8(static_cast<int>(visibility)).U8(kWorksheet));
  out.End();
  return offset_position;
}

void EnterAllSheetReferences(const Workbook& workbook, PtgWriter& formulas) {
  for (const FormulaCell* cell = CurrentRecalcList().First(); cell; cell = cell->next) {
    formulas.EnterSheetReferences(PooledCode(cell->code));
  }
  for (const DefinedName& name : workbook.names) formulas.EnterSheetReferences(name.code);
  for (const auto& sheet : workbook.sheets) {
    for (const ValidationArea& item : sheet->validations) {
      formulas.EnterSheetReferences(item.rule->formula1);
      formulas.EnterSheetReferences(item.rule->formula2);
    }
  }
}

// Every external book is written, so that its index is the number of its SUPBOOK.
void WriteExternSheets(int sheet_count, XlsOutput& out) {
  EnterAllSheetReferences(out.workbook(), out.formulas());
  const auto& triples = out.formulas().extern_sheets().triples();
  if (triples.empty()) return;

  out.WriteWords(Type::SupBook, {sheet_count, biff::kOwnBookMark});
  for (const auto& book : out.workbook().external_books) {
    if (book->index == 0) continue;
    out.Begin(Type::SupBook).U16(book->sheets.size());
    out.AppendString(EncodeXlsBookName(book->directory, book->file_name));
    for (const auto& sheet : book->sheets) out.AppendString(sheet->name);
    out.End();
  }

  ByteWriter& body = out.Begin(Type::ExternSheet).U16(triples.size());
  for (const auto& [book, first_sheet, last_sheet] : triples) {
    out.MakeRoom(3 * sizeof(uint16_t));
    body.U16(book).U16(first_sheet).U16(last_sheet);
  }
  out.End();
}

// Gives each text of a cell its index in the table as its save index. The pool holds others too,
// such as deleted ones that only the undo history needs, and those stay out of the file.
void WriteXlsSst(XlsOutput& out) {
  BlobPool& pool = StringPool();
  std::vector<int> slots;
  slots.reserve(pool.used_count());
  for (const auto& sheet : out.workbook().sheets) {
    ForEachStoredCell(*sheet, CellRange::WholeSheet(), [&](CellPosition, const Cell& cell) {
      const int slot = cell.value.IsText() ? cell.value.string_index() : kNoBlob;
      if (slot == kNoBlob || pool.SaveIndex(slot) != kUnsaved) return;
      pool.SetSaveIndex(slot, static_cast<int>(slots.size()));
      slots.push_back(slot);
    });
  }
  out.Begin(Type::Sst).U32(slots.size()).U32(slots.size());
  for (const int slot : slots) out.EncodeSstString(pool.Text(slot));
  out.End();
}

// Returns, for each sheet, where in the stream the offset of its BOF is to go.
std::vector<size_t> WriteGlobals(XlsOutput& out) {
  const Workbook& workbook = out.workbook();
  const bool has_tasks = workbook.tasks.HasWorkbookTasks();
  const int sheet_count = workbook.sheet_count() + has_tasks;

  out.WriteBof(biff::Substream::Globals);
  WriteUserName(out);
  out.Write(Type::CodePage, static_cast<uint16_t>(workbook.code_page));
  WriteTabIds(sheet_count, out);
  if (!out.is_biff8()) {
    out.WriteOldExternSheets();
    WriteXlsNameRecords(out);
  }
  out.WriteWords(Type::WindowProtect, {0});
  out.WriteWords(Type::Protect, {workbook.is_protected});
  out.WriteWords(Type::Password, {0});
  WriteWindow(out);
  out.WriteWords(Type::DateMode, {0});
  WriteXlsFormats(out);

  std::vector<size_t> offset_positions;
  for (const auto& sheet : workbook.sheets) {
    const std::u16string name = SheetNameInFile(*sheet);
    if (!ExcelAcceptsSheetName(name)) SaveLosses::NoteRefusedSheetName(name);
    offset_positions.push_back(WriteBoundSheet(name, sheet->visibility, out));
  }
  if (has_tasks) {
    offset_positions.push_back(WriteBoundSheet(kTaskSheetName, Visibility::Visible, out));
  }
  if (out.is_biff8()) {
    WriteExternSheets(sheet_count, out);
    WriteXlsNameRecords(out);
    WriteXlsSst(out);
  }
  out.Write(Type::Eof);
  return offset_positions;
}

void WriteStream(const Workbook& workbook, Stream& stream) {
  XlsOutput out(workbook, stream);
  StringPool().UnlinkFreeList();
  const std::vector<size_t> offset_positions = WriteGlobals(out);
  for (int index = 0; const size_t position : offset_positions) {
    stream.PatchAt(position, BytesOf(static_cast<uint32_t>(stream.position())));
    const Sheet* sheet = workbook.SheetAt(index++);
    sheet ? WriteXlsSheet(*sheet, out) : WriteXlsTaskSheet(out);
  }
  StringPool().RebuildFreeList();
}

// The workbook's own code page, unless one of Windows' own keeps more of the characters.
platform::CodePage ChooseCodePage(platform::CodePage own, const SaveLosses& losses) {
  constexpr platform::CodePage kWindowsCodePages[] = {1252, 1250, 1251, 1253, 1254, 1255, 1256,
                                                      1257, 1258, 874,  932,  936,  949,  950};
  platform::CodePage chosen = own;
  size_t most_kept = losses.KeptCharacterCount(own);
  for (const platform::CodePage code_page : kWindowsCodePages) {
    if (!platform::IsCodePageAvailable(code_page)) continue;
    const size_t kept = losses.KeptCharacterCount(code_page);
    if (kept > most_kept) std::tie(chosen, most_kept) = std::pair(code_page, kept);
  }
  return chosen;
}

}  // namespace

void WriteXlsWorkbook(const Workbook& workbook, const ExportContext& context) {
  SaveLosses losses;
  // The byte strings are converted with the current workbook's, which stays its own.
  platform::CodePage& code_page = CurrentWorkbook().code_page;
  const ScopedValue own_code_page(code_page, code_page);
  if (workbook.file_type == FileType::Excel95) {
    // A first pass finds the characters that the texts bring into the code page.
    MemoryStream scratch;
    WriteStream(workbook, scratch);
    code_page = ChooseCodePage(code_page, losses);
  }
  WriteStream(workbook, context.stream);
  losses.NoteCharactersLostIn(code_page);
  losses.Report();
}

}  // namespace qalt
