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
  EXPECT_EQ(ToCp866("\xC0\x80"), "\xC0\x80");                  // overlong encoding of 0
  EXPECT_EQ(ToCp866("\xE0\x90\x90"), "\xE0\x90\x90");          // overlong encoding of П
  EXPECT_EQ(ToCp866("\xE2\x96"), "\xE2\x96");                  // the start of ░
  EXPECT_EQ(ToCp866("\xF0\x9F\x98\x80"), "\xF0\x9F\x98\x80");  // a character beyond the code page
}

// The conversion agrees with the decoder, byte for byte, on every lead byte and second byte, with third
// bytes of every kind: a character of the code page becomes its byte, anything else passes byte by byte.
TEST(Cp866, ConversionAgreesWithTheDecoder) {
  auto by_decoder = [](std::string_view utf8) {
    std::string out;
    while (!utf8.empty()) {
      const Utf8Step step = DecodeUtf8(utf8);
      const int byte = step.kind == Utf8Step::Kind::kCharacter ? UnicodeToCp866(step.code) : -1;
      out += byte >= 0 ? static_cast<char>(byte) : utf8.front();
      utf8.remove_prefix(byte >= 0 ? step.length : 1);
    }
    return out;
  };
  const unsigned char thirds[] = {0x41, 0x80, 0x91, 0x96, 0xBF, 0xC0, 0xE2};
  for (int lead = 0x80; lead <= 0xFF; ++lead) {
    for (int second = 0; second <= 0xFF; ++second) {
      for (const unsigned char third : thirds) {
        const char bytes[] = {static_cast<char>(lead), static_cast<char>(second), static_cast<char>(third),
                              'x'};
        for (std::size_t length = 2; length <= 4; ++length) {
          const std::string_view text(bytes, length);
          ASSERT_EQ(ToCp866(text), by_decoder(text)) << lead << " " << second << " " << int{third};
        }
      }
    }
  }
}

TEST(Utf8, DecodingSteps) {
  EXPECT_EQ(DecodeUtf8("\xD0\x9D").kind, Utf8Step::Kind::kCharacter);
  EXPECT_EQ(DecodeUtf8("\xD0\x9D").code, 0x041Du);
  EXPECT_EQ(DecodeUtf8("\xD0\x9D").length, 2u);
  EXPECT_EQ(DecodeUtf8("\xE2\x95").kind, Utf8Step::Kind::kIncomplete);
  EXPECT_EQ(DecodeUtf8("\xE2x").kind, Utf8Step::Kind::kInvalid);
  EXPECT_EQ(DecodeUtf8("\xFF").kind, Utf8Step::Kind::kInvalid);
}

TEST(Utf8, AnyBytesBecomeValidUtf8) {
  EXPECT_EQ(ValidUtf8("Задача x1 ✓"), "Задача x1 ✓");
  EXPECT_EQ(ValidUtf8("\xc3\x28\xff"), "\uFFFD(\uFFFD");
  EXPECT_EQ(ValidUtf8("a\xe2\x82"), "a\uFFFD\uFFFD");          // a character cut off
  EXPECT_EQ(ValidUtf8("\xed\xa0\x80"), "\uFFFD\uFFFD\uFFFD");  // a surrogate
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
