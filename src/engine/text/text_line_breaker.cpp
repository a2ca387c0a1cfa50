/*
 * Cuts text into lines by adding words until the next would pass the width limit or a line end
 * comes. position_ carries the state from one NextLine to the next, and CountLines runs the same
 * loop and then rewinds.
 */
#include "engine/text/text_line_breaker.h"

#include "model/foundation/text.h"

namespace qalt {
namespace {

// A longer run is measured in pieces: 600 letters give 254, 254 and 92, and a line may break
// between them.
constexpr size_t kMaxWordLength = 254;

bool IsLineEnd(char16_t c) { return c == u'\r' || c == u'\n'; }

}  // namespace

std::u16string_view TextLineBreaker::NextWord() const {
  const std::u16string_view rest = text_.substr(position_, kMaxWordLength);
  return rest.substr(0, rest.find_first_of(u" \r\n", rest.find_first_not_of(u' ')));
}

bool TextLineBreaker::AtLineEnd() const {
  return position_ == text_.size() || IsLineEnd(text_[position_]);
}

// A "\r\n" pair is one line end, while "\n\n" is two.
void TextLineBreaker::SkipLineEnd() {
  if (position_ == text_.size() || !AtLineEnd()) return;
  const char16_t first = text_[position_++];
  if (position_ < text_.size() && AtLineEnd() && text_[position_] != first) ++position_;
}

std::optional<TextLineBreaker::Line> TextLineBreaker::NextLine() {
  const std::u16string_view word = NextWord();
  // Blanks at a break are dropped, but those at the very start of the text remain as its indent.
  const std::u16string_view first = position_ > 0 ? TrimLeadingBlanks(word) : word;
  position_ += word.size();
  const size_t start = position_ - first.size();

  // An empty line is as high as any other.
  platform::Size extent = measurer_.TextExtent(first.empty() ? u" " : first);
  if (first.empty()) extent.width = 0;

  while (!AtLineEnd()) {
    const std::u16string_view next = NextWord();
    const int width = extent.width + measurer_.TextExtent(next).width;
    if (width > width_limit_) break;
    extent.width = width;
    position_ += next.size();
  }
  const Line line{text_.substr(start, position_ - start), extent};
  SkipLineEnd();
  // A line end that closes the text opens no further line: "a\n" counts as one.
  if (position_ == text_.size() && extent.width <= 0) return std::nullopt;
  return line;
}

TextLineBreaker::LineCount TextLineBreaker::CountLines() {
  LineCount count;
  position_ = 0;
  while (const std::optional<Line> line = NextLine()) {
    if (count.lines++ == 0) count.first_extent = line->extent;
  }
  position_ = 0;
  return count;
}

}  // namespace qalt
