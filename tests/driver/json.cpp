/*
 * Builds JSON text directly, with no tree behind it: each Json holds its finished text, and Array
 * and Add join those texts.
 */
#include "driver/json.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/characters.h"

namespace qalt {

Json::Json(double value) : Json() {
  // JSON has no infinity or NaN, so these stay null.
  if (!std::isfinite(value)) return;
  std::array<char, 32> digits{};
  const auto written =
      std::to_chars(digits.begin(), digits.end(), value, std::chars_format::general,
                    std::numeric_limits<double>::max_digits10);
  text_.assign(digits.begin(), written.ptr);
}

Json::Json(std::u16string_view text) : text_("\"") {
  constexpr std::string_view kHexDigits = "0123456789abcdef";
  for (const char c : platform::ToUtf8(text)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < ' ') {
      text_.append("\\u00").append(1, kHexDigits[byte / 16]).append(1, kHexDigits[byte % 16]);
      continue;
    }
    if (c == '"' || c == '\\') text_ += '\\';
    text_ += c;
  }
  text_ += '"';
}

Json Json::Written(std::string text) {
  Json json;
  json.text_ = std::move(text);
  return json;
}

Json Json::Array(const std::vector<Json>& items) {
  std::string text = "[";
  for (const Json& item : items) text.append(text.size() > 1 ? ", " : "").append(item.text_);
  return Written(text + "]");
}

Json& Json::Add(std::string_view name, const Json& value) {
  // Reopens the object by dropping its closing brace; a length above 1 then means that it already
  // has members.
  text_.pop_back();
  text_.append(text_.size() > 1 ? ", \"" : "\"").append(name).append("\": ");
  text_.append(value.text_).append("}");
  return *this;
}

}  // namespace qalt
