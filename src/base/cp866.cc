#include "base/cp866.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// Unicode characters of the bytes 0x80 to 0xFF: Cyrillic letters, box drawing, shading and signs.
constexpr std::array<char32_t, 128> kUpperHalf = {
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C,
    0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429,
    0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436,
    0x0437, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F, 0x0401, 0x0451, 0x0404, 0x0454, 0x0407,
    0x0457, 0x040E, 0x045E, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0,
};

// Of the glyphs the PC's screen shows for the control codes, the program writes the arrows up and down and
// the triangles right and left: the control code itself never stands on the screen or in the report.
struct ControlGlyph {
  unsigned char byte;
  char32_t code;
};
constexpr ControlGlyph kControlGlyphs[] = {{0x10, 0x25BA}, {0x11, 0x25C4}, {0x18, 0x2191}, {0x19, 0x2193}};

}  // namespace

char32_t Cp866ToUnicode(unsigned char byte) {
  for (const ControlGlyph& glyph : kControlGlyphs) {
    if (glyph.byte == byte) return glyph.code;
  }
  return byte < 0x80 ? byte : kUpperHalf[byte - 0x80];
}

namespace {

// The byte of every character below U+2600, 0 for none (no byte of the upper half or of a glyph is 0),
// built once when the program is built: every text the program writes passes through here, a shade
// field of 1748 characters among them.
constexpr char32_t kDirectCodes = 0x2600;
constexpr std::array<unsigned char, kDirectCodes> ByteByCode() {
  std::array<unsigned char, kDirectCodes> bytes{};
  for (std::size_t i = 0; i < kUpperHalf.size(); ++i)
    bytes[kUpperHalf[i]] = static_cast<unsigned char>(0x80 + i);
  for (const ControlGlyph& glyph : kControlGlyphs) bytes[glyph.code] = glyph.byte;
  return bytes;
}
constexpr std::array<unsigned char, kDirectCodes> kByteByCode = ByteByCode();
static_assert(*std::max_element(kUpperHalf.begin(), kUpperHalf.end()) < kDirectCodes);

}  // namespace

int UnicodeToCp866(char32_t code) {
  if (code < 0x80) return static_cast<int>(code);
  if (code >= kDirectCodes || kByteByCode[code] == 0) return -1;
  return kByteByCode[code];
}

Utf8Step DecodeUtf8(std::string_view bytes) {
  const auto lead = static_cast<unsigned char>(bytes.at(0));
  if (lead < 0x80) return {Utf8Step::Kind::kCharacter, lead, 1};
  std::size_t length = 0;
  char32_t code = 0;
  char32_t smallest = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, code = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, code = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, code = lead & 0x07, smallest = 0x10000;
  } else {
    return {Utf8Step::Kind::kInvalid, 0, 1};
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= bytes.size()) return {Utf8Step::Kind::kIncomplete, 0, i};
    const auto next = static_cast<unsigned char>(bytes[i]);
    if ((next & 0xC0) != 0x80) return {Utf8Step::Kind::kInvalid, 0, 1};
    code = (code << 6) | (next & 0x3F);
  }
  if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    return {Utf8Step::Kind::kInvalid, 0, 1};
  }
  return {Utf8Step::Kind::kCharacter, code, length};
}

std::string ValidUtf8(std::string_view bytes) {
  std::string valid;
  valid.reserve(bytes.size());
  while (!bytes.empty()) {
    const Utf8Step step = DecodeUtf8(bytes);
    const std::size_t length = step.kind == Utf8Step::Kind::kCharacter ? step.length : 1;
    valid += step.kind == Utf8Step::Kind::kCharacter ? bytes.substr(0, length) : "\uFFFD";
    bytes.remove_prefix(length);
  }
  return valid;
}

namespace {

bool IsContinuation(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The byte of the character that the text starts with and the length of its form, or 0 for none. Every
// character with a byte above the ASCII ones is below U+2600: a two-byte or a three-byte form, decoded in
// place (a title's shade field alone is some 1700 of them).
std::pair<unsigned char, std::size_t> LeadingCharacter(std::string_view utf8) {
  const auto lead = static_cast<unsigned char>(utf8[0]);
  char32_t code = 0;
  std::size_t length = 0;
  if ((lead & 0xE0) == 0xC0 && utf8.size() >= 2 && IsContinuation(utf8[1])) {
    code = (static_cast<char32_t>(lead & 0x1F) << 6) | (static_cast<unsigned char>(utf8[1]) & 0x3F);
    length = code >= 0x80 ? 2 : 0;  // else an overlong form
  } else if ((lead & 0xF0) == 0xE0 && utf8.size() >= 3 && IsContinuation(utf8[1]) &&
             IsContinuation(utf8[2])) {
    code = (static_cast<char32_t>(lead & 0x0F) << 12) |
           (static_cast<char32_t>(static_cast<unsigned char>(utf8[1]) & 0x3F) << 6) |
           (static_cast<unsigned char>(utf8[2]) & 0x3F);
    length = code >= 0x800 ? 3 : 0;
  }
  if (length == 0 || code >= kDirectCodes || kByteByCode[code] == 0) return {0, 0};
  return {kByteByCode[code], length};
}

}  // namespace

std::size_t ToCp866(std::string_view utf8, char* out, std::size_t capacity) {
  std::size_t written = 0;
  while (!utf8.empty() && written < capacity) {
    if (static_cast<unsigned char>(utf8.front()) < 0x80) {  // ASCII, the same byte
      out[written++] = utf8.front();
      utf8.remove_prefix(1);
      continue;
    }
    const auto [byte, length] = LeadingCharacter(utf8);
    if (length > 0) {
      out[written++] = static_cast<char>(byte);
      utf8.remove_prefix(length);
    } else {  // no character of the code page: the byte as it is
      out[written++] = utf8.front();
      utf8.remove_prefix(1);
    }
  }
  return written;
}

std::string ToCp866(std::string_view utf8) {
  std::string out(utf8.size(), '\0');
  out.resize(ToCp866(utf8, out.data(), out.size()));
  return out;
}

std::string Cp866ToUtf8(std::string_view cp866) {
  std::string out;
  for (const char c : cp866) {
    const char32_t code = Cp866ToUnicode(static_cast<unsigned char>(c));
    if (code < 0x80) {
      out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (code >> 6)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xE0 | (code >> 12)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
  }
  return out;
}

std::string Cp866LinesToUtf8(std::string_view cp866) {
  std::string out;
  for (std::size_t at = 0; at < cp866.size();) {
    const std::size_t cr_lf = cp866.find("\r\n", at);
    const std::size_t end = cr_lf == std::string_view::npos ? cp866.size() : cr_lf;
    out += Cp866ToUtf8(cp866.substr(at, end - at));
    if (cr_lf == std::string_view::npos) break;
    out += '\n';
    at = cr_lf + 2;
  }
  return out;
}
