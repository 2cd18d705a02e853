#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Code page 866 is the program's own character set: the screen cells and the report file hold its bytes.
// Texts are kept readable in the source as UTF-8 and turned into code page 866 here only.

// The Unicode character of a code page 866 byte (the lower half is ASCII, but for the PC's glyphs of 0x10
// ►, 0x11 ◄, 0x18 ↑ and 0x19 ↓).
char32_t Cp866ToUnicode(unsigned char byte);

// The code page 866 byte of a Unicode character, or -1 when the code page has none.
int UnicodeToCp866(char32_t code);

// One step of UTF-8 decoding at the start of `bytes`.
struct Utf8Step {
  enum class Kind { kCharacter, kInvalid, kIncomplete };
  Kind kind;
  char32_t code;       // the character, for kCharacter
  std::size_t length;  // bytes taken: the sequence, or 1 for an invalid byte
};
Utf8Step DecodeUtf8(std::string_view bytes);
// Text of any bytes (a file's name) as valid UTF-8: each byte that is not part of a valid character
// becomes U+FFFD, the replacement character.
std::string ValidUtf8(std::string_view bytes);

// UTF-8 text to code page 866. A byte that is not valid UTF-8, or a character the code page lacks, is
// taken as a code page 866 byte as it stands, so text that already is code page 866 passes unchanged.
std::string ToCp866(std::string_view utf8);
// The same into a buffer, without allocating: returns the number of bytes written, at most `capacity`.
std::size_t ToCp866(std::string_view utf8, char* out, std::size_t capacity);

// Code page 866 bytes to UTF-8.
std::string Cp866ToUtf8(std::string_view cp866);
// Code page 866 text with CR LF line ends to UTF-8 text with LF line ends, for editors and `cat`.
std::string Cp866LinesToUtf8(std::string_view cp866);
