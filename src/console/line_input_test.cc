/*
 * Replays scripted key sequences through a LineInput and checks both what the reads return and
 * what they leave on the echo screen. A step goes to Typing, which calls the matching read; the
 * read pulls keys through NextKey whenever it has to type a line, and they are echoed on the
 * Typing's own screen. Outcomes come back as text, so that numbers, strings, refusals and the end
 * of the keys fit one table. The order of reads on one Typing matters, because what one leaves of
 * a line feeds the next.
 */
#include "console/line_input.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/run_end.h"

namespace {

using namespace std::string_literals;

// Keys by their codes, as the console hands them to the line input.
#define ENTER "\r"
#define BACKSPACE "\b"
// Escapes are resolved before neighbouring literals are joined, so the "5" in ESC "5" stays a key
// of its own; written as "\x1b5" it would become part of the hexadecimal number.
#define ESC "\x1b"
// A NUL ends a plain literal when it is converted to std::string, so a key sequence with this in
// it needs the s suffix, as in ENTER ""s, which keeps the full length.
#define FUNCTION_KEY "\0"
#define TAB "\t"

enum class Read { kInteger, kReal, kString };

struct Step {
  Read read;
  LineSkip skip;
  std::string expected;     // the value as text, "no number", or "ended" when the keys ran out
  // Do passes this on for string reads alone. With the default of 3, the keys " < =" give " < ".
  std::size_t longest = 3;  // of a string read
};

// A line input typing the given keys, with its echo screen.
class Typing {
 public:
  explicit Typing(std::string keys) : keys_(std::move(keys)) {}

  // Makes one read and turns its outcome into text. It does not look at step.expected: the caller
  // compares, which is why some tests leave that field empty.
  std::string Do(const Step& step) {
    try {
      switch (step.read) {
        case Read::kInteger: {
          const auto value = input_.ReadInteger(step.skip);
          return value ? std::to_string(*value) : "no number";
        }
        case Read::kReal: {
          const auto value = input_.ReadReal(step.skip);
          if (!value) return "no number";
          char text[32];
          // %g drops trailing zeros and keeps six significant digits, so 1.5E2 comes out as "150"
          // and -2.5e-1 as "-0.25".
          std::snprintf(text, sizeof text, "%g", value->ToDouble());
          return text;
        }
        case Read::kString:
          return input_.ReadString(step.skip, step.longest);
      }
    } catch (const RunEnd& end) {
      // A run end with another status gets a text of its own, so it cannot pass for the end of the
      // keys.
      return end.ExitStatus() == kInputEndedError ? "ended" : "other run end";
    }
    return "";
  }

  // Public, so that a test can place the cursor and set colours before a read and inspect cells
  // after it. Declared ahead of input_, which keeps a reference to it.
  Screen screen;

 private:
  std::optional<Key> NextKey() {
    if (next_ == keys_.size()) return std::nullopt;
    // Where char is signed, the byte 0x8D would otherwise become -115 instead of the code 141.
    return static_cast<unsigned char>(keys_[next_++]);
  }

  std::string keys_;
  std::size_t next_ = 0;
  // Holds a reference to this object's screen and a lambda on its this pointer. A copy of a Typing
  // would still echo to, and take keys from, the original, so each test builds its own and uses it
  // in place.
  LineInput input_{screen, [this] { return NextKey(); }};
};

constexpr LineSkip kSkip = LineSkip::kSkip;
constexpr LineSkip kKeep = LineSkip::kKeep;

TEST(LineInput, Reads) {
  struct Case {
    const char* what;
    std::string keys;
    std::vector<Step> steps;
  };
  // The cases around the line's limit rest on counts. 121 blanks and "12345" make exactly 126
  // characters, so the number is whole; one more digit is lost and the read refuses. "3" and 125
  // blanks also fill the line, so the "7" after them is lost: a read that keeps the rest gives 3,
  // the next one reaches the cut end and finds no number, and "8" is not consulted. If the first
  // read skips the rest, the loss goes with it and the next gives 8.
  const Case cases[] = {
      {"an integer", "9" ENTER, {{Read::kInteger, kSkip, "9"}}},
      {"the rest of the line is discarded with line skip",
       "3 7" ENTER "5" ENTER,
       {{Read::kInteger, kSkip, "3"}, {Read::kInteger, kSkip, "5"}}},
      {"empty lines and blanks before the number are skipped",
       ENTER ENTER "   -3  " ENTER,
       {{Read::kInteger, kSkip, "-3"}}},
      {"hexadecimal", "$1F" ENTER, {{Read::kInteger, kSkip, "31"}}},
      {"a sign", "+8" ENTER, {{Read::kInteger, kSkip, "8"}}},
      {"the top of the 32-bit range", "2147483647" ENTER, {{Read::kInteger, kSkip, "2147483647"}}},
      {"past the 32-bit range", "2147483648" ENTER, {{Read::kInteger, kSkip, "no number"}}},
      {"letters", "abc" ENTER, {{Read::kInteger, kSkip, "no number"}}},
      {"a decimal fraction at an integer read", "2.5" ENTER, {{Read::kInteger, kSkip, "no number"}}},
      {"a decimal comma at a real read is a decimal point", "1,5" ENTER, {{Read::kReal, kSkip, "1.5"}}},
      {"a decimal comma at an integer read", "1,5" ENTER, {{Read::kInteger, kSkip, "no number"}}},
      {"a number with letters after it", "12abc" ENTER, {{Read::kInteger, kSkip, "no number"}}},
      {"a Cyrillic letter", "1\x8D" ENTER, {{Read::kReal, kSkip, "no number"}}},
      {"reals with exponents",
       "1.5E2" ENTER "-2.5e-1" ENTER "3e+0" ENTER,
       {{Read::kReal, kSkip, "150"}, {Read::kReal, kSkip, "-0.25"}, {Read::kReal, kSkip, "3"}}},
      {"a real beyond the limits of a typed number", "2E38" ENTER, {{Read::kReal, kSkip, "no number"}}},
      {"without line skip the rest feeds the next read",
       "5 6" ENTER "7" ENTER,
       {{Read::kReal, kKeep, "5"}, {Read::kReal, kSkip, "6"}, {Read::kReal, kSkip, "7"}}},
      {"one line holds three numbers",
       "1 2 3" ENTER,
       {{Read::kReal, kKeep, "1"}, {Read::kReal, kKeep, "2"}, {Read::kReal, kKeep, "3"}}},
      {"a read without line skip leaves the line end, which the next number read skips",
       "4" ENTER "2" ENTER,
       {{Read::kReal, kKeep, "4"}, {Read::kReal, kKeep, "2"}}},
      {"a string", "<=" ENTER, {{Read::kString, kSkip, "<="}}},
      {"a string keeps its blanks", " < =" ENTER, {{Read::kString, kSkip, " < "}}},
      {"a string takes at most 3 characters; line skip drops the rest",
       "<=>=" ENTER "=" ENTER,
       {{Read::kString, kSkip, "<=>"}, {Read::kString, kSkip, "="}}},
      {"a string right after a read without line skip is what is left of that line",
       "4 >=" ENTER "<=" ENTER,
       {{Read::kReal, kKeep, "4"}, {Read::kString, kSkip, " >="}, {Read::kString, kSkip, "<="}}},
      {"a string at a line end left over is empty, and the next string types a new line",
       "4" ENTER "=" ENTER,
       {{Read::kReal, kKeep, "4"}, {Read::kString, kSkip, ""}, {Read::kString, kSkip, "="}}},
      {"a string without line skip leaves the rest",
       "ab cde" ENTER,
       {{Read::kString, kKeep, "ab "}, {Read::kString, kKeep, "cde"}, {Read::kString, kSkip, ""}}},
      {"a line holds 126 characters",
       std::string(130, '1') + ENTER,
       {{Read::kString, kSkip, std::string(126, '1'), 200}}},
      // A number never loses digits to the line's end: a read that reaches the end of a line typed beyond
      // it finds no number.
      {"a number longer than the line",
       std::string(10000, '0') + "2" ENTER "5" ENTER,
       {{Read::kReal, kSkip, "no number"}, {Read::kReal, kSkip, "5"}}},
      {"a number whose exponent is beyond the line",
       "1.5" + std::string(130, '0') + "e3" ENTER,
       {{Read::kReal, kSkip, "no number"}}},
      {"an integer that fills the line exactly",
       std::string(121, ' ') + "12345" ENTER,
       {{Read::kInteger, kSkip, "12345"}}},
      {"an integer one digit beyond the line",
       std::string(121, ' ') + "123456" ENTER,
       {{Read::kInteger, kSkip, "no number"}}},
      {"blanks beyond the line are no loss",
       "5" + std::string(200, ' ') + ENTER "6" ENTER,
       {{Read::kReal, kKeep, "5"}, {Read::kReal, kKeep, "6"}}},
      {"a number lost beyond the line is no number at its own read",
       "3" + std::string(125, ' ') + "7" ENTER "8" ENTER,
       {{Read::kReal, kKeep, "3"}, {Read::kReal, kKeep, "no number"}}},
      {"with line skip the next read types a new line after a cut one",
       "3" + std::string(125, ' ') + "7" ENTER "8" ENTER,
       {{Read::kReal, kSkip, "3"}, {Read::kReal, kSkip, "8"}}},
      {"Esc forgets what was lost", std::string(130, '9') + ESC "5" ENTER, {{Read::kInteger, kSkip, "5"}}},
      {"Backspace deletes the last character; DEL came as Backspace too",
       "12" BACKSPACE "3" ENTER,
       {{Read::kInteger, kSkip, "13"}}},
      {"Backspace on an empty line does nothing",
       BACKSPACE BACKSPACE "4" ENTER,
       {{Read::kInteger, kSkip, "4"}}},
      {"Esc deletes the whole line", "99 1" ESC "5" ENTER, {{Read::kInteger, kSkip, "5"}}},
      {"function and control keys are ignored",
       "1" FUNCTION_KEY TAB "2" ENTER ""s,
       {{Read::kInteger, kSkip, "12"}}},
      // The end of the input ends a line with characters in it; a read that then finds none has ended.
      {"a last line without its line end",
       "3 4" ENTER "12",
       {{Read::kInteger, kSkip, "3"}, {Read::kInteger, kSkip, "12"}, {Read::kInteger, kSkip, "ended"}}},
      {"a last line of blanks only", "  ", {{Read::kInteger, kSkip, "ended"}}},
      {"a last line typed and deleted", "7" BACKSPACE, {{Read::kString, kSkip, "ended"}}},
      {"a last string without its line end", "<=", {{Read::kString, kSkip, "<="}}},
      {"a last line without line end feeds the reads that keep the rest",
       "5 6",
       {{Read::kReal, kKeep, "5"}, {Read::kReal, kKeep, "6"}, {Read::kReal, kKeep, "ended"}}},
      {"no keys at all", "", {{Read::kReal, kKeep, "ended"}}},
  };
  for (const Case& c : cases) {
    // A new Typing for each case, so that no rest of a line crosses over; the steps within a case
    // share it on purpose.
    Typing typing(c.keys);
    for (std::size_t n = 0; n < c.steps.size(); ++n) {
      EXPECT_EQ(typing.Do(c.steps[n]), c.steps[n].expected) << c.what << ", read " << n + 1;
    }
  }
}

TEST(LineInput, EchoesAtTheCursorInTheAttributeAndEndsTheLineAtColumnOne) {
  // "Q:" takes columns 1 and 2, so "1" lands in column 3 and "2" in column 4. Backspace clears
  // column 4 and "3" takes its place.
  Typing typing("12" BACKSPACE "3" ENTER);
  typing.screen.Write("Q:");
  // Set after the prompt is written, so the new colour applies to the echo: text colour 14 on
  // background 0 is the attribute 0x0E checked below.
  typing.screen.SetTextColor(14);
  ASSERT_EQ(typing.Do({Read::kInteger, kSkip, ""}), "13");
  EXPECT_EQ(typing.screen.Text(1, 1, 5), "Q:13 ");
  // At takes column then line, while Text takes line, column and count.
  EXPECT_EQ(typing.screen.At(3, 1), (Cell{'1', 0x0E}));
  EXPECT_EQ(typing.screen.At(4, 1), (Cell{'3', 0x0E}));
  EXPECT_EQ(typing.screen.CursorColumn(), 1);
  EXPECT_EQ(typing.screen.CursorLine(), 2);
}

TEST(LineInput, AnEmptyLineGoesOnOnTheNextScreenLine) {
  Typing typing(ENTER "7" ENTER);
  typing.screen.Write("Q:");
  ASSERT_EQ(typing.Do({Read::kInteger, kSkip, ""}), "7");
  EXPECT_EQ(typing.screen.Text(1, 1, 3), "Q: ");
  EXPECT_EQ(typing.screen.Text(2, 1, 2), "7 ");
  EXPECT_EQ(typing.screen.CursorLine(), 3);
}

TEST(LineInput, EscErasesTheEchoOfTheWholeLineEvenAcrossAWrap) {
  Typing typing(std::string(85, '8') + ESC "5" ENTER);
  typing.screen.Write("Q:");
  ASSERT_EQ(typing.Do({Read::kInteger, kSkip, ""}), "5");
  EXPECT_EQ(typing.screen.Text(1, 1, 4), "Q:5 ");
  EXPECT_EQ(typing.screen.Text(1, 5, 80), std::string(76, ' '));
  // Eight cells cover the 7 wrapped characters and one beyond them.
  EXPECT_EQ(typing.screen.Text(2, 1, 8), std::string(8, ' '));
}

TEST(LineInput, ALongLineEchoesOnly126Characters) {
  Typing typing(std::string(130, 'x') + ENTER);
  ASSERT_EQ(typing.Do({Read::kString, kSkip, "", 200}), std::string(126, 'x'));
  EXPECT_EQ(typing.screen.Text(1), std::string(80, 'x'));
  EXPECT_EQ(typing.screen.Text(2), std::string(46, 'x') + std::string(34, ' '));
  EXPECT_EQ(typing.screen.CursorLine(), 3);
}

}  // namespace
