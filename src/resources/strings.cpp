#include "resources/strings.h"

namespace qalt {

std::u16string_view LoadString(StringId id) {
  // A switch makes the compiler refuse an id that is given twice.
  switch (static_cast<uint16_t>(id)) {
#define QALT_STRING(name, id, text) \
  case id:                          \
    return text;
#define QALT_HINT QALT_STRING
#define QALT_FUNCTION(name, fewest, most, category, hint, id, text, ...) QALT_STRING(name, id, text)
#include "resources/argument_hints.inc"
#include "resources/functions.inc"
#include "resources/strings.inc"
#undef QALT_FUNCTION
#undef QALT_HINT
#undef QALT_STRING
    default: return {};
  }
}

}  // namespace qalt
