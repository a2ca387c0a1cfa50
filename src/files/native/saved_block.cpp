/*
 * Collects the records of a block, checks them, and then writes the block to a sheet, in that
 * order. Take keeps save indices and positions relative to the block, so that IsSound can refuse
 * them before the sheet changes. Store shifts the positions to the range and has SavedTables
 * translate the indices, so the tables must be loaded by then. It does not test the indices of
 * texts and code again, and relies on IsSound having passed.
 */
#include "files/native/saved_block.h"

#include <algorithm>

#include "files/imported_cells.h"
#include "model/code/relocation.h"

namespace qalt::native {
namespace {

OwnedValue LoadValue(const SavedRow::Cell& cell, CellOrigin origin, bool only_result,
                     const SavedTables& tables) {
  OwnedValue result = tables.Value(cell.value);
  if (!cell.code || only_result) return HeldToCell(std::move(result));
  // The formula cell gets a reference of its own, since SavedTables gives up its references when
  // it is destroyed.
  return FormulaCell::Create(CodePool().AddRef(tables.CodeIndex(*cell.code)), origin,
                             std::move(result));
}

// Where the cell was copied from, when that is known.
using CopiedFrom = std::optional<CellPosition>;

void StoreCell(Sheet& sheet, CellPosition at, const SavedRow::Cell& cell,
               const PasteOptions& options, const SavedTables& tables, CopiedFrom copied_from) {
  OwnedValue value;
  if (options.contents) value = LoadValue(cell, sheet.OriginOf(at), options.only_results, tables);
  int format =
      options.formats ? tables.CellFormatIndex(cell.format) : sheet.EffectiveStyleIndex(at);
  if (tables.is_paste()) format = sheet.OwnStyleToShow(at, format);
  // Whatever an empty cell replaces has been cleared already.
  if (!value->IsEmpty()) {
    sheet.SetCell(at, std::move(value), format);
    // The value has been moved away, so the formula is looked up in the sheet, where there may be
    // no cell or one without a formula.
    const Cell* stored = sheet.CellAt(at);
    if (copied_from && stored && stored->value.IsFormula()) {
      RelocateCopiedFormula(*stored->value.formula(), *copied_from);
    }
  } else if (options.formats && format != kNoFormat) {
    if (tables.is_paste()) return sheet.SetCellStyleIndex(at, format);
    sheet.StoreCell(at, {sheet.GetCell(at).value, format});
  }
}

void StoreRow(Sheet& sheet, const CellRange& range, const SavedRow& saved,
              const PasteOptions& options, const SavedTables& tables, CopiedFrom copied_from) {
  // In a range that starts at row 10, column 3, saved row 2 with first column 1 starts at row 12,
  // column 4. If the block was copied from row 0, column 0, the source of that cell is row 2,
  // column 1.
  CellPosition at{range.first_row + saved.row, range.first_column + saved.first_column};
  for (const SavedRow::Cell& cell : saved.cells) {
    CopiedFrom source;
    if (copied_from) {
      source = {copied_from->row + at.row - range.first_row,
                copied_from->column + at.column - range.first_column};
    }
    StoreCell(sheet, at, cell, options, tables, source);
    ++at.column;
  }
  if (!options.formats) return;

  const int format = tables.CellFormatIndex(saved.format);
  if (saved.height == SavedRow::kNoHeight) {
    // The row stays as it is, so cells carry the source row's format.
    for (; format > 0 && at.column <= range.last_column; ++at.column) {
      // The loop starts just past the last saved cell: if that is in column 5 and the range ends
      // at 7, columns 6 and 7 are filled. StoreCell translates the format itself, so it gets the
      // save index and not `format`.
      StoreCell(sheet, at, {.format = saved.format}, options, tables, std::nullopt);
    }
  } else if (SheetRow* row = range.IsWholeRows() ? sheet.GetOrCreateRow(at.row) : nullptr) {
    row->height = static_cast<uint16_t>(saved.height);
    row->flags = saved.flags;
    row->format = static_cast<int16_t>(format);
  }
}

std::shared_ptr<ValidationRule> LoadRule(const SavedRule& saved, SavedTables& tables) {
  auto rule = std::make_shared<ValidationRule>(saved.settings);
  rule->formula1 = tables.LoadCode(saved.formulas[0]);
  rule->formula2 = tables.LoadCode(saved.formulas[1]);
  return rule;
}

}  // namespace

bool SavedBlock::Take(RecordType type, ByteReader& body) {
  switch (type) {
    case RecordType::ColumnRun: runs_.Add(TakeColumnRun(body)); return true;
    case RecordType::Row: rows_.Add(TakeRow(body)); return true;
    case RecordType::Validation: rules_.Add(TakeRule(body)); return true;
    case RecordType::MergedAreas:
      for (const CellRange& area : TakeAreas(body)) merged_areas_.Add(area);
      return true;
    default: return false;
  }
}

bool SavedBlock::IsSound(const CellRange& size, const SavedTables& tables) const {
  using std::ranges::all_of;
  const auto fits = [&](const CellRange& area) {
    return area.last_row < size.height() && area.last_column < size.width();
  };
  const auto is_sound_cell = [&](const SavedRow::Cell& cell) {
    return (!cell.value.IsText() || tables.HasString(cell.value.string_index())) &&
           (!cell.code || tables.HasCode(*cell.code));
  };
  // end_column() is one past the row's last cell, so it may equal the width, while the last column
  // of an area may not. Format indices are not tested, since CellFormatIndex copes with one beyond
  // the table.
  const auto is_sound_row = [&](const SavedRow& row) {
    return row.row < size.height() && row.end_column() <= size.width() &&
           all_of(row.cells, is_sound_cell);
  };
  const auto is_sound_rule = [&](const SavedRule& rule) {
    return all_of(rule.areas, fits) && tables.IsSoundOrAbsent(rule.formulas[0]) &&
           tables.IsSoundOrAbsent(rule.formulas[1]);
  };
  return all_of(rows_, is_sound_row) && all_of(merged_areas_, fits) &&
         all_of(rules_, is_sound_rule);
}

void SavedBlock::Store(Sheet& sheet, const CellRange& range, const PasteOptions& options,
                       SavedTables& tables, std::optional<CellPosition> copied_from) {
  if (options.formats && range.IsWholeColumns()) {
    // `run` is a copy, so runs_ keeps its save indices and a later Store can translate them again.
    for (ColumnRun run : runs_) {
      run.info.format = tables.CellFormatIndex(run.info.format);
      // A run goes on as far as it did in the source, which may be beyond what was copied.
      sheet.columns.SetRange(range.first_column + run.first,
                             std::min(range.first_column + run.last, range.last_column), run.info);
    }
  }
  for (const SavedRow& row : rows_) {
    if (ErrorStatus::IsOutOfMemory()) return;
    StoreRow(sheet, range, row, options, tables, copied_from);
  }
  for (const CellRange& area : merged_areas_)
    sheet.merged_areas.Add(area.Shifted(range.first_row, range.first_column));

  if (!options.validation) return;
  for (int index = 0; index < rules_.size(); ++index) {
    // The first Store that asks for validation loads the rules. The list fills in order, so
    // `index` equals its length just when that rule is still missing, and a second Store finds
    // them all there.
    if (index == std::ssize(loaded_rules_))
      loaded_rules_.push_back(LoadRule(rules_[index], tables));
    for (const CellRange& area : rules_[index].areas) {
      sheet.validations.AppendItem(loaded_rules_[index],
                                   area.Shifted(range.first_row, range.first_column));
    }
  }
}

}  // namespace qalt::native
