/*
 * Turns separated text into cells of the active sheet, and the cells back into text. FieldReader
 * takes the stream one unit at a time, and its Next gives what ended the field, from which
 * ReadDelimitedText chooses the next cell or stops. The writer works row by row and quotes
 * whatever the reader would otherwise split, drop or misread.
 */
#include "files/delimited_text.h"

#include "engine/compile/typed_input.h"
#include "files/imported_cells.h"
#include "model/foundation/text.h"

namespace qalt {
namespace {

constexpr char16_t kQuote = u'"';
constexpr char16_t kEndOfText = 0;

class FieldReader {
 public:
  FieldReader(Stream& stream, char16_t separator) : stream_(stream), separator_(separator) {
    stream.BeginTextReading();
  }

  // Reads the next field, and gives what ended it: the separator, a line feed or kEndOfText.
  char16_t Next() {
    field_.clear();
    // Blanks before a field are skipped so that a quote after them still opens a quoted field. A
    // blank that is itself the separator must stay, or empty fields would vanish.
    char16_t unit = stream_.GetChar();
    while (unit == u' ' && unit != separator_) unit = stream_.GetChar();
    // What follows the closing quote goes through the loop below and joins the field: "a"b reads
    // as ab.
    if (unit == kQuote && unit != separator_) unit = ReadQuoted();

    // Quotes within a field hide separators too, but not the end of the line.
    for (bool quoted = false;
         unit != u'\n' && unit != kEndOfText && (quoted || unit != separator_);) {
      // The loop tests a unit before it reads the next, so nothing beyond the unit that ends the
      // field is consumed. For a"b,c"d the quotes only switch the state, and the field is ab,cd.
      const char16_t next = stream_.GetChar();
      if (unit != kQuote) {
        // Drops the carriage return before a line feed, along with other control characters.
        if (unit >= u' ') Append(unit);
      } else if (quoted && next == kQuote) {
        Append(kQuote);
        unit = stream_.GetChar();
        continue;
      } else {
        quoted = !quoted;
      }
      unit = next;
    }
    return unit;
  }

  const std::u16string& field() const { return field_; }
  // A quote that was never closed took in more of the text than a field holds.
  bool lost_text() const { return lost_text_; }

 private:
  // From after the opening quote. Gives the unit after the closing one.
  char16_t ReadQuoted() {
    for (char16_t unit = stream_.GetChar(); unit != kEndOfText; unit = stream_.GetChar()) {
      // A doubled quote falls through and is appended once; a single one ends the quoted part.
      if (unit == kQuote) {
        unit = stream_.GetChar();
        if (unit != kQuote) return unit;
      }
      if (unit >= u' ' || unit == u'\n' || unit == u'\r' || unit == u'\t') Append(unit);
    }
    lost_text_ = field_.size() == kMaxFieldLength;
    return kEndOfText;
  }

  void Append(char16_t unit) {
    // Units beyond the limit are still consumed, so the next field starts in the right place.
    if (field_.size() < kMaxFieldLength) {
      field_ += unit;
    } else {
      ImportedTextCuts::Note();
    }
  }

  Stream& stream_;
  char16_t separator_;
  std::u16string field_;
  bool lost_text_ = false;
};

bool NeedsQuotes(std::u16string_view text, char16_t separator) {
  const char16_t special[] = {separator, kQuote, u'\r', u'\n', u'\t'};
  // The reader skips leading blanks and drops tabs outside quotes, so both need them. The size is
  // passed because the array has no terminating NUL.
  return text.starts_with(u' ') || text.find_first_of(special, 0, std::size(special)) != text.npos;
}

}  // namespace

bool ReadDelimitedText(Workbook& workbook, const ImportContext& context, char16_t separator) {
  Sheet& sheet = workbook.active_sheet();
  FieldReader reader(*context.stream, separator);
  bool beyond_sheet = false;
  for (CellPosition at = context.target; !ErrorStatus::IsPending();) {
    const char16_t end = reader.Next();
    // The line break that ends the last line starts no row.
    if (end == kEndOfText && at.column == context.target.column && reader.field().empty()) break;

    if (at.IsOnSheet()) {
      StoreImportedValue(sheet, at, ParseConstant(reader.field()).value);
    } else if (!reader.field().empty()) {
      beyond_sheet = true;
    }
    if (end == kEndOfText) break;
    at = end == u'\n' ? CellPosition{std::min(at.row + 1, kRowCount), context.target.column}
                      : CellPosition{at.row, std::min(at.column + 1, kColumnCount)};
  }
  if (beyond_sheet) ShowImportWarning(Error::BeyondSheetLeftOut);
  if (reader.lost_text()) ShowImportWarning(Error::UnterminatedString);
  return !ErrorStatus::IsPending();
}

void WriteDelimitedText(const Workbook& workbook, const ExportContext& context,
                        char16_t separator) {
  const Sheet& sheet = workbook.active_sheet();
  context.stream.WriteByteOrderMark();
  std::u16string line;
  for (int row = 0; row <= sheet.LastRowIndex() && !ErrorStatus::IsPending(); ++row) {
    line.clear();
    for (int column = 0, last = sheet.LastValueColumnInRow(row); column <= last; ++column) {
      if (column > 0) line += separator;
      const std::u16string text = sheet.GetCellText({row, column});
      line += NeedsQuotes(text, separator) ? QuoteText(text) : text;
    }
    // A row without values still writes its line, which keeps the rows below in place.
    context.stream.WriteLine(line);
  }
}

}  // namespace qalt
