// The registry: named values that outlast the program, in one file in the user's settings folder.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class QSettings;
class QVariant;

namespace qalt::platform {

inline constexpr std::u16string_view kApplicationKey = u"Software\\Halvur\\Qalt";

// An open key. It comes into being with its first value, and is stored when this object ends, in a
// file that only the user can read. Failures are silent: a value that is missing or is not of the
// type reads as nothing.
class RegistryKey {
 public:
  explicit RegistryKey(std::u16string_view key);
  ~RegistryKey();

  std::optional<uint32_t> ReadNumber(std::u16string_view name) const;
  std::optional<std::u16string> ReadText(std::u16string_view name) const;
  std::optional<std::vector<uint8_t>> ReadBinary(std::u16string_view name) const;

  void WriteNumber(std::u16string_view name, uint32_t number);
  // Any units come back as they were written, NULs and lone surrogates too.
  void WriteText(std::u16string_view name, std::u16string_view text);
  void WriteBinary(std::u16string_view name, std::span<const uint8_t> bytes);

 private:
  void Write(std::u16string_view name, const QVariant& value);

  std::string file_name_;  // The host's.
  std::unique_ptr<QSettings> settings_;
  bool written_ = false;
};

}  // namespace qalt::platform
