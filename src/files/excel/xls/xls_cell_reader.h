// The cell records of an Excel worksheet.
#pragma once

#include <optional>

#include "files/excel/xls/xls_input.h"

namespace qalt {

// Reads a worksheet's substream, and hands its cells to the derived class.
class XlsCellReader {
 public:
  explicit XlsCellReader(XlsInput& input) : input_(input) {}
  virtual ~XlsCellReader() = default;

  // From after its BOF through its EOF.
  void ReadSubstream();

 protected:
  // Where a cell is, always on the sheet, and the unchecked index of its XF.
  struct Place {
    CellPosition at;
    int xf;
  };

  virtual void TakeValue(Place place, OwnedValue value) = 0;
  virtual void TakeFormula(Place place, const CellValue& result, Bytes /*tokens*/) {
    TakeValue(place, result);
  }
  // Completes the result of the last formula.
  virtual void TakeTextResult(Place place, OwnedValue text) { TakeValue(place, std::move(text)); }
  virtual void TakeOtherRecord(XlsRecord& /*record*/) {}
  // Undoes what was taken of a cell.
  virtual void DropCell(CellPosition /*at*/) {}

  XlsInput& input() const { return input_; }

 private:
  bool ReadExcelCell(biff::Type type, ByteReader& body);
  void ReadFormula(Place place, ByteReader& body);
  void ReadCellRun(bool has_numbers, ByteReader& body);

  XlsInput& input_;
  std::optional<Place> awaits_text_;
};

}  // namespace qalt
