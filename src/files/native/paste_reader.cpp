#include "files/native/readers.h"
#include "files/native/saved_block.h"
#include "files/paste_target.h"

namespace qalt::native {
namespace {

struct BlockSize {
  CellRange at_target;
  std::optional<CellPosition> copied_from;  // Older copies do not tell.
};

BlockSize TakeBlockSize(ByteReader& body, CellPosition target) {
  body.Skip(sizeof(uint32_t));  // The cut mark, which the context tells.
  const int width = body.U16();
  const int height = body.U16();
  if (width == 0 || width > kColumnCount) body.Fail();
  BlockSize size;
  // The rows of a whole column are one more than the field holds.
  size.at_target.SetByExtent(target, width, height == 0 ? kRowCount : height);
  if (!body.AtEnd()) {
    const CellPosition first{.row = body.U16(), .column = body.U16()};
    if (!first.IsOnSheet()) body.Fail();
    size.copied_from = first;
  }
  return size;
}

bool ReplacesEverything(const PasteOptions& options) {
  return options.contents && options.formats && options.validation && !options.skip_empty_cells;
}

void ClearTarget(Sheet& sheet, const CellRange& range, const PasteOptions& options) {
  if (ReplacesEverything(options)) {
    sheet.ClearAll(range);
    return;
  }
  if (options.contents && !options.skip_empty_cells) sheet.ClearContents(range);
  if (options.formats) sheet.ClearFormats(range);
  if (options.validation) sheet.validations.RemoveRange(range);
}

}  // namespace

bool ReadPastedRecords(Workbook& workbook, ImportContext& context, int version) {
  SavedTables tables(workbook, ImportMode::Paste, version);
  tables.SetDeletedSheets(context.deleted_sheets);
  SavedBlock block;
  std::optional<CellRange> first_copy;
  std::optional<CellPosition> copied_from;
  const auto take = [&](RecordType type, ByteReader& body) {
    if (type == RecordType::BlockSize) {
      const BlockSize size = TakeBlockSize(body, context.target);
      first_copy = size.at_target;
      copied_from = size.copied_from;
    }
    if (!tables.Take(type, body)) block.Take(type, body);
    return true;
  };
  if (!ReadRecords(*context.stream, take)) return false;
  if (!first_copy || !tables.IsSound() || !block.IsSound(*first_copy, tables)) {
    return ErrorStatus::Set(Error::FileRead);
  }

  Sheet& sheet = workbook.active_sheet();
  const PasteOptions& options = workbook.paste_options;
  if (!PlanPaste(sheet, *first_copy, context)) return false;
  const CellRange& range = context.paste_range;
  if (sheet.merged_areas.AnyIntersects(range)) return ErrorStatus::Set(Error::CannotFillMerged);
  if (!tables.Load(options.formats)) return false;

  if (!BeginPaste(sheet, context)) return false;
  ClearTarget(sheet, range, options);
  // Repeating the first copy would also repeat what it kept of the cells beneath it.
  context.tiled = context.tiled && ReplacesEverything(options);
  const CellRange& covered = context.tiled ? *first_copy : range;
  // Formulas that were cut keep what they read, which rewriting their references sees to.
  if (context.moves) copied_from.reset();
  // Every repeat is made from the code as it was copied, which the first one keeps until then.
  if (context.tiled && copied_from) {
    context.written_for = *copied_from;
    copied_from.reset();
  }
  for (int down = 0; down < covered.height(); down += first_copy->height()) {
    for (int across = 0; across < covered.width(); across += first_copy->width()) {
      block.Store(sheet, first_copy->Shifted(down, across), options, tables, copied_from);
    }
  }
  return !ErrorStatus::IsPending();
}

}  // namespace qalt::native
