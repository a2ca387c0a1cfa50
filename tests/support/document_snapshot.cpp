/*
 * Writes the current workbook as text, one record to a line, so that two states can be compared as
 * strings. Names, tasks and sheets come first, and their lines refer to styles by number; the
 * texts of the styles follow at the end. Much of the code keeps mere differences of storage out of
 * the result: default rows and cells are skipped, runs of columns are spelled out, and indexes
 * into the workbook's tables are replaced by content.
 */
#include "support/document_snapshot.h"

#include <algorithm>
#include <iomanip>
#include <limits>
#include <sstream>
#include <vector>

#include "engine/text/formula_text.h"
#include "model/operations/stored_cells.h"
#include "support/workbook_test.h"

namespace qalt {
namespace {

class SnapshotWriter {
 public:
  explicit SnapshotWriter(SnapshotOptions options) : options_(options) {
    // For the usual 64-bit double this is 17 digits, enough for two different numbers never to
    // print alike.
    out_.precision(std::numeric_limits<double>::max_digits10);
  }

  std::string Write() {
    Line("protected", book_.is_protected);
    for (const DefinedName& name : book_.names) {
      if (name.code) Line("name", name.name, Code(name.code));
    }
    for (const TaskRecord& task : book_.tasks) {
      if (task.global) continue;
      Line("task", task.name, task.source, static_cast<int>(task.kind), task.menu_text,
           task.HasTrigger() ? ReferenceToText(task.trigger) : u"");
    }
    for (const auto& sheet : book_.sheets) WriteSheet(*sheet);
    // Has to come after the sheets, since styles_ fills up only while they are written.
    for (size_t index = 0; index < styles_.size(); ++index) Line("style", index, styles_[index]);
    return out_.str();
  }

 private:
  void WriteSheet(const Sheet& sheet) {
    Line("sheet", sheet.name, "visibility", static_cast<int>(sheet.visibility), "protected",
         sheet.is_protected);
    Line("  defaults", sheet.default_row_height, sheet.default_row_height_is_custom, "outline",
         sheet.outline_depth.rows, sheet.outline_depth.columns);
    // Neighbours with the same settings share a run. One line for each column hides where the runs
    // are split: A:B and C with equal settings read the same as A:C.
    for (auto run = sheet.columns.NextRun(0); run; run = sheet.columns.NextRun(run->last + 1)) {
      for (int column = run->first; column <= run->last; ++column) {
        Line("  column", ColumnToLetters(column), "width", run->info.width, "flags",
             run->info.flags, "style", Style(run->info.format));
      }
    }
    ForEachStoredRow(sheet, CellRange::WholeSheet(), [&](int row, const SheetRow&) {
      const RowRecord record = RowRecord::Of(sheet, row);
      // A stored row that equals the sheet's default reads like one that was never stored.
      if (record == RowRecord::Default(sheet)) return;
      Line("  row", row + 1, "height", record.height, "flags", record.flags, "style",
           Style(record.format));
    });
    ForEachStoredCell(sheet, CellRange::WholeSheet(), [&](CellPosition at, const Cell& cell) {
      const int style = sheet.GetCellValueAndStyle(at).format;
      // An empty cell matters only if its style differs from the one it would inherit at its
      // place.
      if (cell.value.IsEmpty() && style == sheet.InheritedStyleIndex(at)) return;
      Line(" ", CellToText(at), Value(cell.value), "style", Style(style));
    });

    // Sorted so that the order of merging does not show. The order is that of the texts, so
    // "A10:B10" comes before "A2:B2".
    std::vector<std::u16string> merged;
    for (const CellRange& area : sheet.merged_areas) merged.push_back(area.ToText());
    std::sort(merged.begin(), merged.end());
    for (const std::u16string& area : merged) Line("  merged", area);

    for (const auto& [rule, area] : sheet.validations) {
      Line("  rule", area.ToText(), rule->flags, rule->input_title, rule->input_message,
           rule->error_title, rule->error_message, Code(rule->formula1), Code(rule->formula2));
      for (const std::u16string& item : rule->items) Line("    item", item);
    }
    if (sheet.auto_filter.on) WriteFilter(sheet.auto_filter);
  }

  void WriteFilter(const AutoFilter& filter) {
    Line("  filter", filter.range.ToText());
    for (const FilterCriterion& criterion : filter.criteria) {
      Line("    criterion", static_cast<int>(criterion.kind));
      if (criterion.kind == FilterKind::TopOrBottom) Line("     ", criterion.top, criterion.count);
      if (criterion.kind != FilterKind::Custom) continue;
      Line("     ", static_cast<int>(criterion.first.op), criterion.first.operand,
           criterion.needs_both, static_cast<int>(criterion.second.op), criterion.second.operand);
    }
  }

  std::string Value(const CellValue& value) const {
    std::ostringstream text;
    // A new stream starts with six digits, which would hide small differences.
    text.precision(out_.precision());
    if (value.IsFormula()) {
      const CellOrigin origin = value.formula()->origin;
      text << Narrow(value.formula()->GetFormulaText()) << " at " << origin.sheet << '!'
           << Narrow(CellToText(origin.position()));
      // The result is a value itself, so this method calls itself and dates and texts keep their
      // marks. Without the option, only the formula and its origin are compared.
      if (options_.results) text << " -> " << Value(value.Result());
    } else if (value.IsNumberOrDate()) {
      text << (value.IsDateTime() ? "date " : "") << value.number();
    } else if (value.IsText()) {
      // The quotes keep the text "1" apart from the number 1; quotes and backslashes inside are
      // escaped.
      text << std::quoted(Narrow(value.GetString()));
    } else {
      text << (value.IsEmpty() ? "empty" : Narrow(value.ToText()));
    }
    return text.str();
  }

  static std::u16string Code(CodeBlock code) {
    return code ? FormulaTextWriter::Write(code, {}) : u"";
  }

  // Styles are numbered in the order in which they first appear.
  size_t Style(int index) {
    // Grows and never shrinks: after index 7 the size is 8, and index 2 leaves it at 8.
    numbers_.resize(std::max<size_t>(numbers_.size(), index + 1));
    if (numbers_[index]) return *numbers_[index];
    const std::string text = StyleText(book_.cell_formats[index]);
    // Formats with the same text share a number, even under different indexes in the workbook. For
    // a new text, find stops at the end, so the number equals the old size, which is the place
    // that push_back then fills.
    const size_t number = std::find(styles_.begin(), styles_.end(), text) - styles_.begin();
    if (number == styles_.size()) styles_.push_back(text);
    return numbers_[index].emplace(number);
  }

  // The font and the number format are written out by content, because their indexes may differ
  // between documents that look the same.
  std::string StyleText(CellFormat format) const {
    const FontRecord& font = book_.fonts[format.font()];
    const NumberFormat& number = book_.number_formats[format.number_format()];
    std::ostringstream text;
    text << std::hex << std::setfill('0');
    // Both indexes are set to 0 first, so that they do not show in the bytes. As an int, a byte of
    // 10 prints as "0a" and not as a character; the width holds for one output only and is set
    // each time.
    for (const int byte : format.SetFont(0).SetNumberFormat(0).bytes) text << std::setw(2) << byte;
    text << std::dec;
    // The braces turn byte-sized fields into int, since a stream would print them as characters.
    Append(text, "font", font.face, font.height, font.weight, font.options, int{font.underline},
           font.color, int{font.family}, int{font.character_set});
    Append(text, "number", static_cast<int>(number.kind));
    // Writes only the fields that belong to the kind, so that leftovers in the others cannot make
    // equal formats differ.
    if (number.kind == NumberFormat::Kind::DateTime) {
      Append(text, number.date_picture, number.time_picture);
    } else if (number.kind == NumberFormat::Kind::Number) {
      Append(text, number.general, number.decimals, number.thousands, number.positive.prefix,
             number.positive.suffix, number.negative.prefix, number.negative.suffix);
    }
    return text.str();
  }

  template <typename... Facts>
  void Line(std::string_view label, const Facts&... facts) {
    out_ << label;
    Append(out_, facts...);
    out_ << '\n';
  }

  template <typename... Facts>
  static void Append(std::ostream& out, const Facts&... facts) {
    ((out << ' ' << Printable(facts)), ...);
  }
  template <typename Fact>
  static const Fact& Printable(const Fact& fact) {
    return fact;
  }
  // Chosen over the template for UTF-16 texts, which a narrow stream does not print. The brackets
  // make empty texts and outer spaces visible.
  static std::string Printable(const std::u16string& text) { return '[' + Narrow(text) + ']'; }

  const SnapshotOptions options_;
  // Bound when the writer is made, so the same workbook must stay alive until Write returns.
  const Workbook& book_ = CurrentWorkbook();
  std::ostringstream out_;
  std::vector<std::string> styles_;
  std::vector<std::optional<size_t>> numbers_;  // By the workbook's index.
};

}  // namespace

// Takes a new writer each time, since output and style numbers pile up in it.
std::string DocumentSnapshot(SnapshotOptions options) { return SnapshotWriter(options).Write(); }

}  // namespace qalt
