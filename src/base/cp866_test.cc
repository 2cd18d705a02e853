#include "base/cp866.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// The system's iconv is an independent source for the code page: every upper byte must map as it does.
std::string IconvCp866ToUtf8(const std::string& bytes) {
  char path[] = "/tmp/cp866-XXXXXX";
  const int fd = mkstemp(path);
  std::FILE* file = fdopen(fd, "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  std::FILE* pipe = popen(("iconv -f CP866 -t UTF-8 " + std::string(path)).c_str(), "r");
  std::string out;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  pclose(pipe);
  std::remove(path);
  return out;
}

std::string AllBytes(int from, int to) {
  std::string bytes;
  for (int b = from; b <= to; ++b) bytes.push_back(static_cast<char>(b));
  return bytes;
}

TEST(Cp866, UpperHalfMatchesTheSystemsCodePage) {
  for (int b = 0x80; b <= 0xFF; ++b) {
    const std::string one(1, static_cast<char>(b));
    EXPECT_EQ(Cp866ToUtf8(one), IconvCp866ToUtf8(one)) << "byte " << b;
  }
}

TEST(Cp866, EveryByteSurvivesTheRoundTrip) {
  const std::string bytes = AllBytes(0, 0xFF);
  EXPECT_EQ(ToCp866(Cp866ToUtf8(bytes)), bytes);
  for (int b = 0x80; b <= 0xFF; ++b) {
    EXPECT_EQ(UnicodeToCp866(Cp866ToUnicode(static_cast<unsigned char>(b))), b);
  }
}

TEST(Cp866, TextsOfTheProgram) {
  struct Case {
    const char* utf8;
    std::string cp866;
  } cases[] = {
      {"Б", "\x81"},      {"Н", "\x8D"},        {"н", "\xAD"},
      {"░", "\xB0"},      {" ┌─", " \xDA\xC4"}, {"╔═╗║╚╝", "\xC9\xCD\xBB\xBA\xC8\xBC"},
      {"Ёё", "\xF0\xF1"}, {"x3=", "x3="},       {"↑ ─", "\x18 \xC4"},
  };
  for (const Case& c : cases) EXPECT_EQ(ToCp866(c.utf8), c.cp866) << c.utf8;
}

TEST(Cp866, BytesThatAreNotUtf8PassAsCodePageBytes) {
  // A lone Б of code page 866 (0x81) is no UTF-8; a truncated sequence neither.
  EXPECT_EQ(ToCp866("\x81x"), "\x81x");
  EXPECT_EQ(ToCp866("a\xD0"), "a\xD0");
  EXPECT_EQ(ToCp866("\xC0\x80"), "\xC0\x80");  // overlong encoding of 0
}

TEST(Utf8, DecodingSteps) {
  EXPECT_EQ(DecodeUtf8("\xD0\x9D").kind, Utf8Step::Kind::kCharacter);
  EXPECT_EQ(DecodeUtf8("\xD0\x9D").code, 0x041Du);
  EXPECT_EQ(DecodeUtf8("\xD0\x9D").length, 2u);
  EXPECT_EQ(DecodeUtf8("\xE2\x95").kind, Utf8Step::Kind::kIncomplete);
  EXPECT_EQ(DecodeUtf8("\xE2x").kind, Utf8Step::Kind::kInvalid);
  EXPECT_EQ(DecodeUtf8("\xFF").kind, Utf8Step::Kind::kInvalid);
}

TEST(Cp866, LinesBecomeUtf8WithLfLineEnds) {
  struct Case {
    const char* cp866;
    const char* utf8;
  };
  const Case cases[] = {
      {"\x8F\xE0\xA8 \xED\xE2\xAE\xAC:\r\n", "При этом:\n"},
      {"a\r\n\r\nb", "a\n\nb"},
      {"a\rb\n", "a\rb\n"},  // only a CR LF pair is a line end
      {"\r\r\n", "\r\n"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Cp866LinesToUtf8(c.cp866), c.utf8) << c.utf8;
  // Every byte but CR and LF converts as Cp866ToUtf8 converts it.
  std::string all;
  for (int byte = 0; byte < 256; ++byte) {
    if (byte != '\r' && byte != '\n') all.push_back(static_cast<char>(byte));
  }
  EXPECT_EQ(Cp866LinesToUtf8(all), Cp866ToUtf8(all));
}

}  // namespace
