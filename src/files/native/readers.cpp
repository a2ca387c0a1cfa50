/*
 * Checks the header and then chooses the reader for a file or for a paste. Both pull their records
 * through ReadRecords, which tests each body before handing it over. A stream that runs out before
 * its End record gives false.
 */
#include "files/native/readers.h"

#include "files/native/native_format.h"

namespace qalt {
namespace native {
namespace {

bool IsCount(RecordType type) {
  using enum RecordType;
  return type == StringCount || type == CodeCount || type == NameCount || type == BookCount;
}

}  // namespace

bool ReadRecords(Stream& stream, const std::function<bool(RecordType, ByteReader&)>& take) {
  const size_t most_records = stream.Size() / Record::kHeaderSize;
  while (const std::optional<Record> record = stream.ReadRecord()) {
    const RecordType type{record->type};
    if (type == RecordType::End) return !ErrorStatus::IsPending();

    // Tables grow with the records that really come, so a count only has to be credible.
    ByteReader body(record->body);
    // The count is used up here, so `take` gets the reader with its position behind it.
    if (record->body.size() > kMaxBodySize || (IsCount(type) && body.U32() > most_records))
      body.Fail();
    const bool go_on = body.ok() && take(type, body);
    if (!body.ok()) ErrorStatus::Set(Error::FileRead);
    if (!go_on || ErrorStatus::IsPending()) break;
  }
  return false;
}

}  // namespace native

bool ReadNativeWorkbook(Workbook& workbook, ImportContext& context) {
  const std::optional<native::Header> header = native::ReadHeader(*context.stream);
  if (!header) return false;
  if (header->is_newer) {
    ErrorStatus::Set(Error::NewerVersionWarning);
    // Reported before the reading starts, since ReadRecords stops at a pending error.
    ErrorStatus::Report();
  }
  if (context.mode == ImportMode::Paste)
    return native::ReadPastedRecords(workbook, context, header->version);
  return native::ReadFileRecords(workbook, *context.stream, header->version);
}

}  // namespace qalt
