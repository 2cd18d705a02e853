// Text from outside shown on a terminal: nothing in it is a command to the terminal.

#include "base/shown_text.h"

#include <gtest/gtest.h>

namespace {

TEST(ShownText, ControlsAreEscapedAndTheRestStays) {
  const struct {
    std::string text;
    std::string shown;
  } cases[] = {
      {"x\x1b]2;PWNED\a.lp", "x\\e]2;PWNED\\a.lp"},
      {"a\nb\tc\rd\x7f", "a\\nb\\tc\\rd\\x7f"},
      {std::string("nul\0x", 5), "nul\\x00x"},
      {"Задача № 1 ✓ 😀", "Задача № 1 ✓ 😀"},
      {"\xc2\x9b"
       "2J",
       "\\xc2\\x9b2J"},  // the C1 control CSI in UTF-8
      {"\x9b"
       "2J",
       "\\x9b2J"},                 // and as a lone byte
      {"\xe2\x82", "\\xe2\\x82"},  // a character cut off
      {"\xc0\xaf", "\\xc0\\xaf"},  // overlong
      // The bidirectional controls, which reorder what follows them; the marks beside them stay.
      {"a\u202eb\u202ac\u2066d\u2069e", "a\\u202eb\\u202ac\\u2066d\\u2069e"},
      {"\u2029\u202f\u2065\u206a\u200f", "\u2029\u202f\u2065\u206a\u200f"},
  };
  for (const auto& c : cases) EXPECT_EQ(ShownText(c.text), c.shown) << c.shown;
}

TEST(ShownText, LineEndsAndTabsMayStay) {
  EXPECT_EQ(ShownText("x = 1\n\ty\x1b[2J\n", true), "x = 1\n\ty\\e[2J\n");
}

}  // namespace
