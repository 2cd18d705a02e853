#include "base/shown_text.h"

#include <cstdio>

namespace {

void AppendEscape(std::string& shown, unsigned char byte) {
  switch (byte) {
    case '\a':
      shown += "\\a";
      return;
    case '\b':
      shown += "\\b";
      return;
    case '\t':
      shown += "\\t";
      return;
    case '\n':
      shown += "\\n";
      return;
    case '\r':
      shown += "\\r";
      return;
    case 0x1b:
      shown += "\\e";
      return;
    default:
      char hex[8];
      // The byte is unsigned, so 0x9b prints as "\x9b" without sign extension; these four
      // characters and the final null fit the buffer.
      std::snprintf(hex, sizeof hex, "\\x%02x", byte);
      shown += hex;
  }
}

// The length of the valid UTF-8 character at the start of `text` that is no control (C1 controls,
// U+0080 to U+009F, are obeyed by terminals too), or 0.
std::size_t PrintableCharacter(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = lead >= 0xf0 && lead <= 0xf4 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc2 ? 2 : 0;
  // A character cut off at the end stops here, before byte(i) could read past the view: "\xe2\x82"
  // has two of its three bytes.
  if (length == 0 || text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xc0) != 0x80) return 0;
  }
  if (lead == 0xc2 && byte(1) < 0xa0) return 0;   // C1 controls
  if (lead == 0xe0 && byte(1) < 0xa0) return 0;   // overlong
  if (lead == 0xed && byte(1) >= 0xa0) return 0;  // surrogates
  if (lead == 0xf0 && byte(1) < 0x90) return 0;   // overlong
  if (lead == 0xf4 && byte(1) >= 0x90) return 0;  // beyond U+10FFFF
  return length;
}

// The bidirectional controls (U+202A to U+202E, U+2066 to U+2069), which reorder what a terminal shows
// after them: a name could show another name, or another status beside it.
bool IsBidirectionalControl(std::string_view character) {
  if (character.size() != 3 || character[0] != '\xe2') return false;
  const auto last = static_cast<unsigned char>(character[2]);
  return (character[1] == '\x80' && last >= 0xaa && last <= 0xae) ||
         (character[1] == '\x81' && last >= 0xa6 && last <= 0xa9);
}

}  // namespace

std::string ShownText(std::string_view text, bool line_ends) {
  std::string shown;
  shown.reserve(text.size());
  while (!text.empty()) {
    const auto byte = static_cast<unsigned char>(text[0]);
    std::size_t length = 1;
    if (byte >= 0x80) {
      length = PrintableCharacter(text);
      if (length == 0) {
        AppendEscape(shown, byte);
        length = 1;
      } else if (IsBidirectionalControl(text.substr(0, length))) {
        const auto part = [&](std::size_t i) { return static_cast<unsigned>(text[i]) & 0x3f; };
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\u%04x", 0x2000 | part(1) << 6 | part(2));
        shown += escaped;
      } else {
        shown += text.substr(0, length);
      }
    } else if (byte < 0x20 || byte == 0x7f) {
      if (line_ends && (byte == '\n' || byte == '\t')) {
        shown += static_cast<char>(byte);
      } else {
        AppendEscape(shown, byte);
      }
    } else {
      shown += static_cast<char>(byte);
    }
    text.remove_prefix(length);
  }
  return shown;
}
