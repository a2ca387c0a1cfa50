// Gnumeric and xlrd read what we write. With QALT_TEST_LIBREOFFICE set, so does LibreOffice.
#include <iomanip>
#include <sstream>

#include "files/excel/exchange_test.h"
#include "model/operations/stored_cells.h"

namespace qalt {
namespace {

// Prints each cell that a program reads otherwise than "cells" lists it, and how many it compared.
// The spreadsheet programs tell what they read by converting it to their newer, XML format.
constexpr const char* kCompare = R"py(
import math, os, re, subprocess, zipfile, xlrd
from xml.etree import ElementTree

name = sys.argv[1]
ours = {}
for line in open("cells"):
    sheet, cell, kind, value, formula = line.rstrip("\n").split("\t")
    ours[int(sheet), cell] = (float(value) if kind == "n" else value, formula.upper())

def by_xlrd():
    for index, sheet in enumerate(xlrd.open_workbook(name).sheets()):
        for row in range(sheet.nrows):
            for column, cell in enumerate(sheet.row(row)):
                value = "error" if cell.ctype == xlrd.XL_CELL_ERROR else cell.value
                yield (index, xlrd.cellname(row, column)), (value, None)

def run(*command):
    subprocess.run(command, check=True, capture_output=True, env=os.environ | {"HOME": os.getcwd()})

def by_converting(*command):
    run(*command)
    package = zipfile.ZipFile("book.xlsx")
    part = lambda path: ElementTree.fromstring(package.read(f"xl/{path}.xml"))
    text = lambda node: "".join(t.text or "" for t in node.iterfind(".//{*}t"))
    strings = [text(item) for item in part("sharedStrings")]
    for index in range(3):
        for cell in part(f"worksheets/sheet{index + 1}").iterfind(".//{*}c"):
            kind, value = cell.get("t", "n"), cell.findtext("{*}v", "")
            if kind == "e": value = "error"
            elif kind == "s": value = strings[int(value)]
            elif kind == "inlineStr": value = text(cell)
            elif kind != "str" and value: value = float(value)
            yield (index, cell.get("r")), (value, cell.findtext("{*}f", "").upper())

# That format has newer names for many functions, so Gnumeric's formulas come from its own.
def by_gnumeric():
    cells = dict(by_converting("ssconvert", name, "book.xlsx"))
    run("ssconvert", "-T", "Gnumeric_XmlIO:sax:0", name, "book.xml")
    for index, sheet in enumerate(ElementTree.parse("book.xml").iterfind(".//{*}Sheets/{*}Sheet")):
        for cell in sheet.iterfind(".//{*}Cell"):
            key = index, xlrd.cellname(int(cell.get("Row")), int(cell.get("Col")))
            if key in cells and cell.text.startswith("="):
                cells[key] = cells[key][0], cell.text[1:].upper()
    return cells

# It computes the results anew, and some of its functions differ from ours at the edges.
def by_libreoffice():
    differing = r"(AND|OR|DATE|SYD|MIRR|RANK|CHITEST)\("
    lacking_in_95 = r"(AVERAGE|MAX|MIN|STDEVP?|VARP?)A\("
    for key, (value, formula) in by_converting("soffice", "--headless", "--convert-to", "xlsx", name):
        our_value, our_formula = ours.get(key, ("", ""))
        if re.match(differing, our_formula): value = our_value
        if re.match(lacking_in_95, our_formula) and xlrd.open_workbook(name).biff_version < 80:
            value, formula = our_value, None
        yield key, (value, None if re.match(r"TRUE\(|_XLFN", formula or "") else formula)

def compare(program, cells):
    theirs = dict(cells)
    for key, (value, formula) in ours.items():
        their_value, their_formula = theirs.get(key, ("missing", None))
        numbers = not isinstance(value, str) and not isinstance(their_value, str)
        same = math.isclose(value, their_value, abs_tol=1e-12) if numbers else value == their_value
        if not same or their_formula not in (None, formula):
            print(program, key, value, formula, "reads as", their_value, their_formula)

compare("xlrd", by_xlrd())
compare("Gnumeric", by_gnumeric())
if "QALT_TEST_LIBREOFFICE" in os.environ:
    compare("LibreOffice", by_libreoffice())
print(len(ours), "cells")
)py";

// Runs one comparison for each file type. ListCells notes what the workbook holds, and the script
// above sets that against what each program reads from the saved file.
class OtherPrograms : public ExchangeTest, public testing::WithParamInterface<FileType> {
 protected:
  // Writes a line for each cell, with sheet index, cell, kind, value and formula parted by tabs,
  // as the script splits them. A1 of the first sheet gives 0, A1, n, 0.10000000000000001 and an
  // empty formula. A text with a tab or line break in it would upset that split.
  static std::string ListCells() {
    std::ostringstream out;
    // With 17 digits, any double is read back as the same number.
    out << std::setprecision(17);
    for (const auto& sheet : book().sheets) {
      ForEachStoredCell(*sheet, CellRange::WholeSheet(), [&](CellPosition at, const Cell& cell) {
        // A cell may be stored for its format alone; it has no value to compare.
        if (cell.value.IsEmpty()) return;
        // For a formula this is what it last computed, so the sheets must be recalculated before
        // they are listed.
        const CellValue& value = cell.value.Result();
        out << sheet->index << '\t' << Narrow(CellToText(at)) << '\t';
        if (value.IsText() || value.IsError()) {
          // The script turns every error it meets into this same word, so which error it is does
          // not count.
          out << "t\t" << (value.IsText() ? Narrow(value.GetString()) : "error");
        } else {
          // Logical values are listed as the numbers 1 and 0, which is also how the script gets
          // them from the other programs.
          out << "n\t" << (value.IsNumberOrDate() ? value.number() : value.integer());
        }
        // The equals sign is dropped because the script takes the other programs' formulas without
        // it.
        out << '\t' << (cell.value.IsFormula() ? Narrow(cell.value.ToText()).substr(1) : "")
            << '\n';
      });
    }
    return out.str();
  }
};

TEST_P(OtherPrograms, ReadTheSameValuesAndFormulas) {
  FillWorkbook();
  // The first formula gives 0.1 + 16 + 25 = 41.1 from the two columns of Sheet2. The second spans
  // two sheets and meets the =1/0 in E2 of Sheet1, so its result is an error.
  PutRows("Sheet3!A1", {{"=Sheet1!A1+Sum(Sheet2!$C$1:D5)", "=Sum(Sheet1:Sheet2!E1:E2)"}});
  Put("Sheet3!A2", std::string(2048, 'x'));
  // FillWorkbook calculated before these cells were there, and both the file and the list need
  // their results.
  Recalculate();
  ASSERT_TRUE(SaveAs(GetParam()));
  // Lets go of the saved file before other programs open it.
  book().UnlockDocumentFile();
  // The script opens this list by its bare name, so it must be in the sandbox before Python
  // starts.
  sandbox.Write("cells", ListCells());
  // The script prints a line for each difference and then the count, so the count alone means that
  // all agree. xlrd yields values without formulas, and those are passed over. The number changes
  // whenever FillWorkbook or the set of worksheet functions does.
  EXPECT_EQ(Python(kCompare, "book.xls"), "229 cells\n");
}

// Both types are saved as book.xls, the name that the test passes to the script; Pocket Excel's
// file would have another.
INSTANTIATE_TEST_SUITE_P(Excel, OtherPrograms,
                         testing::Values(FileType::Excel97, FileType::Excel95));

}  // namespace
}  // namespace qalt
