/*
 * Builds each record in body_ between Begin and End, and carries strings that outgrow it on into
 * CONTINUE records. The dialect, chosen by the workbook's file type, decides between Unicode and
 * byte strings and between the two forms of BOF. The string methods share units_ as scratch space,
 * so its contents last only until the next string.
 */
#include "files/excel/xls/xls_output.h"

#include <algorithm>

#include "files/excel/biff_strings.h"
#include "files/excel/task_sheet.h"

namespace qalt {
namespace {

using biff::Type;

// XlsInput accepts bodies of up to 10000 bytes, so records split at this size can be read back.
constexpr size_t kFullBodySize = 8222;
constexpr size_t kMaxStringLength = INT16_MAX;

// Tells how far the indices of cell formats move in the file. A table that already begins with the
// style XFs keeps its indices; otherwise the styles are written first, and format 3 becomes XF
// kStyleXfCount + 3. Only the last style's place is looked at.
int XfOffset(const CellFormatTable& formats) {
  constexpr int kLastStyle = biff::kStyleXfCount - 1;
  const bool has_styles = formats.HasIndex(kLastStyle) &&
                          formats[kLastStyle].Get(CellFormat::kProtectionWord) == biff::kStyleXf;
  return has_styles ? 0 : biff::kStyleXfCount;
}

}  // namespace

// Members are initialized in the order of their declaration, so dialect_ has to be declared before
// formulas_, which is built from it.
XlsOutput::XlsOutput(const Workbook& workbook, Stream& stream)
    : workbook_(workbook),
      stream_(stream),
      dialect_(workbook.file_type == FileType::Excel95 ? Dialect::Biff5 : Dialect::Biff8),
      xf_offset_(XfOffset(workbook.cell_formats)),
      date_copies_(workbook),
      formulas_(dialect_) {}

void XlsOutput::WriteWords(Type type, std::initializer_list<int> words) {
  Begin(type);
  for (const int word : words) body_.U16(word);
  End();
}

void XlsOutput::Continue() {
  End();
  Begin(Type::Continue);
}

void XlsOutput::MakeRoom(size_t size) {
  if (body_.size() + size > kFullBodySize) Continue();
}

void XlsOutput::AppendString(std::u16string_view text) {
  is_biff8() ? AppendUnicodeString(text, /*wide=*/true) : AppendByteString(text);
}

void XlsOutput::EncodeSstString(std::u16string_view text) {
  // A single character above 0xFF makes the whole string wide; otherwise each takes one byte.
  AppendUnicodeString(text, std::ranges::any_of(text, [](char16_t c) { return c > UINT8_MAX; }));
}

void XlsOutput::AppendUnicodeString(std::u16string_view text, bool wide) {
  text = CutText(text, kMaxStringLength);
  const uint8_t flags = wide ? UnicodeHeader::kWide : 0;
  Bytes units = AsBytes(text);
  if (!wide) {
    units_.Clear();
    for (const char16_t c : text) units_.U8(c);
    units = units_.bytes();
  }
  // Only the table of strings may leave a record for the sake of keeping a string whole.
  const size_t header_size = sizeof(uint16_t) + sizeof flags;
  // With 8000 bytes in the body, 300 narrow characters need 303 more, which passes 8222, so the
  // string starts in a new record. A cell's string, or one too long for any record, asks only for
  // room for its header and one character, and is split.
  const bool fits_a_record = header_size + units.size() <= kFullBodySize;
  const bool is_cell = type_ == Type::Label || type_ == Type::String;
  MakeRoom(header_size + (fits_a_record && !is_cell ? units.size() : sizeof(char16_t)));
  body_.U16(text.size()).U8(flags);
  AppendSplit(units, UnicodeHeader::UnitSize(flags), BytesOf(flags));
}

// Byte strings have no flags, so a further record goes straight on with the next byte, as
// XlsInput::DecodeByteStringU16 expects.
void XlsOutput::AppendByteString(std::u16string_view text) {
  WriteByteStringU16(CutText(text, kMaxStringLength), units_.Clear());
  AppendSplit(units_.bytes(), 1, {});
}

// Each further record starts with `restart`.
void XlsOutput::AppendSplit(Bytes units, size_t unit_size, Bytes restart) {
  while (body_.size() + units.size() > kFullBodySize) {
    // Rounding down keeps a wide character in one record: with 3 bytes free, only 2 are used.
    // XlsInput fails a record that ends inside a character.
    const size_t fitting = (kFullBodySize - body_.size()) / unit_size * unit_size;
    body_.Append(units.first(fitting));
    units = units.subspan(fitting);
    Continue();
    body_.Append(restart);
  }
  body_.Append(units);
}

void XlsOutput::WriteBof(biff::Substream kind) {
  // The builds of Excel whose files these are like.
  constexpr uint16_t kBuild5 = 0x113D, kYear5 = 1994, kBuild8 = 0x18AF, kYear8 = 1997;
  constexpr uint32_t kHistory = 0x40C1, kLowestVersion = 0x106;
  // The version comes first in both forms, since ReadFirstBof tells the dialect by it.
  if (is_biff8()) {
    Write(Type::Bof, biff::kVersion8, kind, kBuild8, kYear8, kHistory, kLowestVersion);
  } else {
    Write(Type::Bof, biff::kVersion5, kind, kBuild5, kYear5);
  }
}

void XlsOutput::WriteOldExternSheets() {
  constexpr uint8_t kOwnSheet = 3;
  WriteWords(Type::ExternCount, {workbook_.sheet_count()});
  // In the order of OldExternSheetNumber.
  for (int number = 1; number <= workbook_.sheet_count(); ++number) {
    // The remainder puts the first sheet last: with three sheets, numbers 1, 2 and 3 give the
    // sheets at 1, 2 and 0.
    const Sheet& sheet = *workbook_.SheetAt(number % workbook_.sheet_count());
    // The sheet's BOUNDSHEET brings its name into the code page.
    const std::string name = ToWorkbookCodePage(SheetNameInFile(sheet));
    Begin(Type::ExternSheet).U8(name.size()).U8(kOwnSheet).Chars(name);
    End();
  }
}

}  // namespace qalt
