// The desktop's clipboard.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qalt::platform {

// Offers the bytes under the format's name, and a text that is made only when it is asked for.
// `render_text` must stay callable until RenderClipboard or the next SetClipboard.
// False when there is no clipboard.
bool SetClipboard(std::string_view format, std::span<const uint8_t> bytes,
                  std::function<std::u16string()> render_text);
// Makes the offered text now, because its source is about to go.
void RenderClipboard();

// Even these two may have to wait for the program that owns the clipboard.
bool IsClipboardFormatOnClipboard(std::string_view format);
bool ClipboardHasText();

// Nothing when the clipboard does not offer it, or memory is short.
std::optional<std::vector<uint8_t>> ClipboardBytes(std::string_view format);
std::optional<std::u16string> ClipboardText();

}  // namespace qalt::platform
