/*
 * Converts text between UTF-16 and code pages with iconv. FindCodec keeps a pair of converters for
 * each code page that passed a trial, in a map that lasts as long as the program. FromCodePage and
 * ToCodePage copy pure ASCII directly; for other text they alternate between a converter, which
 * runs up to the first unit it cannot convert, and a substitute for what stopped it. The map and
 * the state inside iconv are shared without a lock, so calls must not overlap.
 */
#include "platform/code_page.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <map>

#include <iconv.h>

#include "platform/characters.h"
#include "platform/locale.h"

namespace qalt::platform {
namespace {

// With the byte order named, iconv puts no byte order mark in front of the encoded text.
constexpr const char* kUtf16 = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

std::string HostName(CodePage code_page) {
  constexpr CodePage kAscii = 367;
  constexpr CodePage kMacRoman = 10000;
  constexpr CodePage kLatin1 = 28591;
  switch (code_page) {
    case kAscii: return "ASCII";
    case kMacRoman: return "MACINTOSH";
    case kLatin1: return "ISO-8859-1";
    case kUtf8CodePage: return "UTF-8";
    default: return "CP" + std::to_string(code_page);
  }
}

// One direction of one code page.
class Converter {
 public:
  Converter(const std::string& to, const std::string& from)
      : handle_(iconv_open(to.c_str(), from.c_str())) {}
  ~Converter() {
    if (ok()) iconv_close(handle_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool ok() const { return reinterpret_cast<intptr_t>(handle_) != -1; }

  // Appends to `out` what converts, and returns the rest from the first unit that does not.
  template <typename In, typename Out>
  std::basic_string_view<In> Convert(std::basic_string_view<In> in, std::basic_string<Out>& out) {
    char* source = const_cast<char*>(reinterpret_cast<const char*>(in.data()));
    size_t source_left = in.size() * sizeof(In);
    if (!ok()) return in;
    while (Step(&source, &source_left, out)) {
    }
    // Code pages with combining marks hold the last letter back until they are told to end.
    Step(nullptr, nullptr, out);
    // What iconv left is counted from the end: of 5 bytes with 2 left, the view from index 3 is
    // returned.
    return in.substr(in.size() - source_left / sizeof(In));
  }

 private:
  // Converts one block, and tells whether more is to come.
  template <typename Out>
  bool Step(char** source, size_t* source_left, std::basic_string<Out>& out) {
    constexpr size_t kBlockUnits = 2048;
    Out block[kBlockUnits];
    char* target = reinterpret_cast<char*>(block);
    size_t room = sizeof block;
    // Only a full block asks for another round. A malformed or cut-off sequence also gives
    // SIZE_MAX, but with another errno, and ends the loop with the source at that sequence.
    const bool full =
        iconv(handle_, source, source_left, &target, &room) == SIZE_MAX && errno == E2BIG;
    out.append(block, kBlockUnits - room / sizeof(Out));
    return full;
  }

  iconv_t handle_;
};

struct Codec {
  explicit Codec(CodePage code_page)
      : decoder(kUtf16, HostName(code_page)), encoder(HostName(code_page), kUtf16) {
    std::u16string sample;
    // The trial rejects a page where these ASCII bytes mean other characters, as in EBCDIC.
    decoder.Convert(std::string_view("sheet"), sample);
    available = encoder.ok() && sample == u"sheet";
  }

  Converter decoder;
  Converter encoder;
  bool available;
};

// Null when the code page is not available.
Codec* FindCodec(CodePage code_page) {
  static std::map<CodePage, Codec> codecs;
  // Builds the codec inside the map, because a Converter can be neither copied nor moved. Map
  // entries stay put, so a pointer returned earlier survives later additions.
  const auto entry = codecs.try_emplace(code_page, code_page).first;
  if (entry->second.available) return &entry->second;
  codecs.erase(entry);
  return nullptr;
}

Codec* CodecOrAnsi(CodePage code_page) {
  Codec* codec = FindCodec(code_page);
  // Still null when the ANSI page is not available either; the callers then substitute unit by
  // unit.
  return codec ? codec : FindCodec(AnsiCodePage());
}

}  // namespace

CodePage AnsiCodePage() { return UserLocale().ansi_code_page; }

bool IsCodePageAvailable(CodePage code_page) { return FindCodec(code_page) != nullptr; }

std::u16string FromCodePage(std::string_view bytes, CodePage code_page) {
  if (std::ranges::all_of(bytes, [](unsigned char byte) { return IsAscii(byte); })) {
    return {bytes.begin(), bytes.end()};
  }
  Codec* codec = CodecOrAnsi(code_page);
  std::u16string text;
  while (!bytes.empty()) {
    if (codec) bytes = codec->decoder.Convert(bytes, text);
    if (bytes.empty()) break;
    // A byte 0x81 that the page leaves undefined becomes U+0081. Dropping one byte each round also
    // guarantees that the loop ends.
    text += static_cast<unsigned char>(bytes.front());
    bytes.remove_prefix(1);
  }
  return text;
}

std::string ToCodePage(std::u16string_view text, CodePage code_page) {
  if (std::ranges::all_of(text, IsAscii)) return {text.begin(), text.end()};
  Codec* codec = CodecOrAnsi(code_page);
  std::string bytes;
  while (!text.empty()) {
    if (codec) text = codec->encoder.Convert(text, bytes);
    if (text.empty()) break;
    bytes += IsAscii(text[0]) ? static_cast<char>(text[0]) : '?';
    // Both halves of a pair go together, so one character gives one '?' and not two. A lone
    // surrogate goes by itself.
    const bool pair = text.size() > 1 && IsHighSurrogate(text[0]) && IsLowSurrogate(text[1]);
    text.remove_prefix(pair ? 2 : 1);
  }
  return bytes;
}

}  // namespace qalt::platform
