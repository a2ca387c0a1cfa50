// Reads the fonts, number formats, cell formats and palette of an Excel workbook.
#pragma once

#include <map>

#include "files/byte_reader.h"
#include "files/excel/biff.h"
#include "model/workbook.h"

namespace qalt {

class XlsFormatReader {
 public:
  // Gives the workbook its built-in number formats.
  XlsFormatReader(Workbook& workbook, Dialect dialect);

  // A record that is damaged costs only itself: its index still counts, and stands for a default
  // font, for General or for the default cell format. A damaged palette leaves the colours as
  // they were.
  void ReadFont(ByteReader& body);
  void ReadFormat(ByteReader& body);
  void ReadXf(ByteReader& body);
  void ReadPalette(ByteReader& body);

 private:
  int MapNumberFormat(int excel_index);

  Workbook& workbook_;
  const Dialect dialect_;
  std::map<int, int> number_formats_;  // From Excel's index to the workbook's.
};

}  // namespace qalt
