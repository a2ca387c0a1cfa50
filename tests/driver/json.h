// Writing JSON, one object at a time.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qalt {

// A value in its written form.
class Json {
 public:
  Json() : text_("null") {}
  Json(bool value) : text_(value ? "true" : "false") {}
  Json(int value) : text_(std::to_string(value)) {}
  // With all 17 digits.
  Json(double value);
  Json(std::u16string_view text);
  Json(const std::u16string& text) : Json(std::u16string_view(text)) {}
  Json(const char16_t* text) : Json(std::u16string_view(text)) {}

  static Json Array(const std::vector<Json>& items);
  static Json Object() { return Written("{}"); }
  // Appends a member to an object.
  Json& Add(std::string_view name, const Json& value);

  const std::string& text() const { return text_; }

 private:
  static Json Written(std::string text);

  std::string text_;
};

}  // namespace qalt
