/*
 * Looks up and stores defined names. A built-in name may be stored as a one-character code, so
 * lookup compares the wanted text with both the stored and the spelled-out form.
 */
#include "model/book/names.h"

#include "model/foundation/text.h"
#include "model/recalc_list.h"

namespace qalt {

std::u16string_view BuiltinNameText(std::u16string_view name) {
  static constexpr std::u16string_view kFromCodeOne[] = {
      u"Auto_Open", u"Auto_Close",    u"Extract",         u"Database",
      u"Criteria",  u"Print_Area",    u"Print_Titles",    u"Recorder",
      u"Data_Form", u"Auto_Activate", u"Auto_Deactivate", u"Sheet_Title"};
  // Only the first character counts: code 6 gives kFromCodeOne[5], "Print_Area". An empty name
  // becomes 0 and so comes back unchanged.
  const size_t code = name.empty() ? 0 : name.front();
  return code >= 1 && code <= std::size(kFromCodeOne) ? kFromCodeOne[code - 1] : name;
}

std::optional<int> NameTable::Find(std::u16string_view name) const {
  return FindIf([&](const DefinedName& entry) {
    return EqualsNoCase(entry.name, name) || EqualsNoCase(BuiltinNameText(entry.name), name);
  });
}

std::optional<int> NameTable::Append(DefinedName entry) {
  // The largest index is thus 65535, which still fits 16 bits.
  if (size() < kMaxSize) return Add(std::move(entry));
  ErrorStatus::Set(Error::OutOfMemory);
  return std::nullopt;
}

void NameTable::FreeEntryCode(int index) {
  (*this)[index].code = {};
  CurrentRecalcList().MarkDirty();
}

}  // namespace qalt
