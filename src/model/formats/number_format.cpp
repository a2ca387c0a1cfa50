/*
 * Builds number format records, and compares and hashes them. Equals and Hash both go through the
 * same tuple of references to the fields, so records that compare equal also hash alike.
 */
#include "model/formats/number_format.h"

#include <tuple>

#include "model/foundation/hash.h"

namespace qalt {
namespace {

// The tuple covers every field of the record. A field added to NumberFormat must join it, or
// formats that differ only there would count as equal.
auto Identity(const NumberFormat& format) {
  return std::tie(format.kind, format.general, format.decimals, format.percent, format.thousands,
                  format.positive.prefix, format.positive.suffix, format.negative.prefix,
                  format.negative.suffix, format.date_picture, format.time_picture);
}

bool HasPercentSign(const Affixes& affixes) {
  return (affixes.prefix + affixes.suffix).find(u'%') != std::u16string::npos;
}

}  // namespace

NumberFormat NumberFormat::InitNumber(int decimals, bool thousands, Affixes positive,
                                      Affixes negative) {
  // Initializers run in the order written, so both affixes are searched for the sign before they
  // are moved from.
  return {.general = false,
          .decimals = decimals,
          .percent = HasPercentSign(positive) || HasPercentSign(negative),
          .thousands = thousands,
          .positive = std::move(positive),
          .negative = std::move(negative)};
}

NumberFormat NumberFormat::InitDateTime(std::u16string_view date_picture,
                                        std::u16string_view time_picture) {
  return {.kind = Kind::DateTime,
          .general = false,
          .date_picture = std::u16string(date_picture),
          .time_picture = std::u16string(time_picture)};
}

NumberFormat NumberFormat::InitGeneral() { return {.kind = Kind::General}; }

bool NumberFormat::Equals(const NumberFormat& other) const {
  return Identity(*this) == Identity(other);
}

size_t NumberFormat::Hash() const { return HashOfFields(Identity(*this)); }

}  // namespace qalt
