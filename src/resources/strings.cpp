#include "resources/strings.h"

namespace qalt {

std::u16string_view LoadString(StringId id) {
  // A switch makes the compiler refuse an id that is given twice.
  switch (static_cast<uint16_t>(id)) {
#define QALT_STRING(name, id, text) \
  case id:                          \
    return text;
#include "resources/strings.inc"
#undef QALT_STRING
    default: return {};
  }
}

}  // namespace qalt
