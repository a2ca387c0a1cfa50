// Writes the records of an Excel workbook stream, and holds what their writers share.
#pragma once

#include <initializer_list>
#include <string_view>

#include "files/byte_writer.h"
#include "files/excel/biff.h"
#include "files/excel/export_support.h"
#include "files/excel/formulas/ptg_writer.h"
#include "files/stream.h"
#include "model/workbook.h"

namespace qalt {

class XlsOutput {
 public:
  XlsOutput(const Workbook& workbook, Stream& stream);

  const Workbook& workbook() const { return workbook_; }
  Stream& stream() const { return stream_; }
  Dialect dialect() const { return dialect_; }
  bool is_biff8() const { return dialect_ == Dialect::Biff8; }
  int row_count() const { return is_biff8() ? kRowCount : ptg::kShortRowCount; }
  PtgWriter& formulas() { return formulas_; }

  // Whether the workbook's cell formats start with the style XFs of an Excel file.
  bool has_style_xfs() const { return xf_offset_ == 0; }
  int XfIndex(int format) const { return std::max(format, 0) + xf_offset_; }
  // That of a cell, which may be written with a copy of its format.
  int CellXfIndex(const Cell& cell) const {
    const std::optional<int> copy = date_copies_.CopyFor(cell);
    return copy ? xf_offset_ + workbook_.cell_formats.size() + *copy : XfIndex(cell.format);
  }
  const DateFormatCopies& date_copies() const { return date_copies_; }

  // Between these two the caller fills the body.
  ByteWriter& Begin(biff::Type type) {
    type_ = type;
    return body_.Clear();
  }
  void End() { stream_.WriteRecord(static_cast<uint16_t>(type_), body_.bytes()); }

  // Whole records: of fields that have their sizes, and of 16-bit words.
  template <typename... Fields>
  void Write(biff::Type type, const Fields&... fields) {
    Begin(type);
    (body_.Put(fields), ...);
    End();
  }
  void WriteWords(biff::Type type, std::initializer_list<int> words);

  // Goes on in a CONTINUE record unless that many more bytes fit into this one.
  void MakeRoom(size_t size);
  // Appends a string of the dialect with 16 bits for its length. It starts in a CONTINUE record if
  // that keeps it whole, and is split only when it fits into no record.
  void AppendString(std::u16string_view text);
  // The same in BIFF8, with one byte for each character where that is enough.
  void EncodeSstString(std::u16string_view text);

  void WriteBof(biff::Substream kind);
  // The list through which an Excel 95 formula names sheets.
  void WriteOldExternSheets();

 private:
  void AppendUnicodeString(std::u16string_view text, bool wide);
  void AppendByteString(std::u16string_view text);
  void AppendSplit(Bytes units, size_t unit_size, Bytes restart);
  void Continue();

  const Workbook& workbook_;
  Stream& stream_;
  const Dialect dialect_;
  const int xf_offset_;
  const DateFormatCopies date_copies_;
  PtgWriter formulas_;
  biff::Type type_ = biff::Type::Eof;
  ByteWriter body_;
  ByteWriter units_;
};

// Each of these writes one part of the stream.
void WriteXlsFormats(XlsOutput& out);
void WriteXlsSheet(const Sheet& sheet, XlsOutput& out);
void WriteXlsTaskSheet(XlsOutput& out);

}  // namespace qalt
