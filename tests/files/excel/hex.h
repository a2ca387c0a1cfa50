// Bytes written as hexadecimal digits, so that a test can spell out a record.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/foundation/bytes.h"

namespace qalt {

// Blanks are for the eye. What stands between apostrophes is taken as 8-bit characters.
inline std::vector<uint8_t> FromHex(std::string_view text) {
  std::vector<uint8_t> bytes;
  for (size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '\'') {
      while (text[++at] != '\'') bytes.push_back(text[at]);
    } else if (text[at] != ' ') {
      bytes.push_back(std::stoi(std::string(text.substr(at++, 2)), nullptr, 16));
    }
  }
  return bytes;
}

inline std::string ToHex(Bytes bytes) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::string text;
  for (const uint8_t byte : bytes) text += {kDigits[byte / 16], kDigits[byte % 16]};
  return text;
}

}  // namespace qalt
