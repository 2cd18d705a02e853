#include "console/key_decoder.h"

#include <gtest/gtest.h>

#include <vector>

#include "console/key_source.h"

namespace {

// The named keys and sequences of the cases below.
#define ESC "\x1b"
#define CURSOR_UP ESC "[A"
#define F1_XTERM ESC "OP"
#define F5_XTERM ESC "[15~"
#define F1_LINUX_CONSOLE ESC "[[A"
#define SHIFT_F3 ESC "[1;2R"
#define CTRL_RIGHT ESC "[1;5C"
#define DELETE_KEY ESC "[3~"
#define HOME_SS3 ESC "OH"
#define SHIFT_TAB ESC "[Z"

std::vector<int> KeysOf(const std::string& bytes) {
  ScriptedKeys keys(bytes);
  std::vector<int> out;
  while (const std::optional<Key> key = keys.NextKey()) out.push_back(*key);
  return out;
}

TEST(KeyDecoder, BytesBecomeKeys) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<int> keys;
  };
  const Case cases[] = {
      {"ASCII", "a1<", {'a', '1', '<'}},
      {"Cyrillic capital En", "Н", {0x8D}},
      {"Cyrillic small en", "н", {0xAD}},
      {"Cyrillic Ha and yo", "Хё", {0x95, 0xF1}},
      {"box drawing", "░╔", {0xB0, 0xC9}},
      // The dashes a document gives for a minus, which code page 866 lacks, are its minus; any other
      // character it lacks types a '?' that no answer takes, rather than vanishing from a number.
      {"U+2212 MINUS SIGN", "\u22122", {'-', '2'}},
      {"U+2013 EN DASH", "\u20132", {'-', '2'}},
      {"U+2012 FIGURE DASH", "\u20122", {'-', '2'}},
      // The relation signs of a document are the form's two-key signs.
      {"U+2264 LESS-THAN OR EQUAL TO", "\u2264", {'<', '='}},
      {"U+2265 GREATER-THAN OR EQUAL TO", "1\u22652", {'1', '>', '=', '2'}},
      {"U+2014 EM DASH is no minus", "\u20142", {'?', '2'}},
      {"a character code page 866 lacks", "€x", {'?', 'x'}},
      {"a character beyond the basic plane", "1\U0001F600", {'1', '?'}},
      {"no-break space is in the code page", "1\u00A05", {'1', 0xFF, '5'}},
      {"an invalid UTF-8 byte stands as a code page 866 byte", "\x8D\xAD", {0x8D, 0xAD}},
      {"a UTF-8 character cut off at the end stands as its bytes", "a\xD0", {'a', 0xD0}},
      {"CR is Enter", "\r", {kEnterKey}},
      {"LF is Enter", "\n", {kEnterKey}},
      {"CR LF is one Enter", "1\r\n2", {'1', kEnterKey, '2'}},
      {"LF CR are two", "\n\r", {kEnterKey, kEnterKey}},
      {"CR CR LF are two", "\r\r\n", {kEnterKey, kEnterKey}},
      {"DEL is Backspace", "\x7f", {kBackspaceKey}},
      {"BS is Backspace", "\b", {kBackspaceKey}},
      {"a lone Esc", "1" ESC, {'1', kEscapeKey}},
      {"Esc before Esc", ESC ESC, {kEscapeKey, kEscapeKey}},
      {"cursor key", "a" CURSOR_UP "b", {'a', kUpKey, 'b'}},
      {"F1 of xterm", F1_XTERM "b", {kFunctionKey, 'b'}},
      {"F5 of xterm", F5_XTERM "b", {kFunctionKey, 'b'}},
      {"F1 of the Linux console", F1_LINUX_CONSOLE "b", {kFunctionKey, 'b'}},
      {"a sequence with parameters", SHIFT_F3 "b", {kFunctionKey, 'b'}},
      {"Ctrl with a cursor key", CTRL_RIGHT "b", {kFunctionKey, 'b'}},
      {"Delete", DELETE_KEY "b", {kDeleteKey, 'b'}},
      {"Home as SS3", HOME_SS3 "b", {kHomeKey, 'b'}},
      // Esc with the next key in one read, as a pipe or a paste brings them: Esc, then that key.
      {"Esc then a digit", ESC "2", {kEscapeKey, '2'}},
      {"Esc then a letter", ESC "xb", {kEscapeKey, 'x', 'b'}},
      {"Esc then a Cyrillic letter", ESC "н", {kEscapeKey, 0xAD}},
      {"Esc then CR", ESC "\r", {kEscapeKey, kEnterKey}},
      {"Esc then CR LF", ESC "\r\n5", {kEscapeKey, kEnterKey, '5'}},
      {"Esc then LF", ESC "\n", {kEscapeKey, kEnterKey}},
      {"Esc then BS", ESC "\b", {kEscapeKey, kBackspaceKey}},
      {"Esc then DEL", ESC "\x7f", {kEscapeKey, kBackspaceKey}},
      {"Esc then Ctrl-C", ESC "\x03", {kEscapeKey, kInterruptKey}},
      {"a sequence cut off at the end", "a" ESC "[1;", {'a', kFunctionKey}},
      {"Ctrl-C", "\x03", {kInterruptKey}},
      {"other control bytes pass", "\t\x01", {'\t', 0x01}},
  };
  for (const Case& c : cases) EXPECT_EQ(KeysOf(c.bytes), c.keys) << c.what;
}

// The keys of a form's fields in the encodings terminals send them: xterm's normal and application cursor
// modes, the Linux console, VT220 and rxvt. The same final bytes with a modifier or the Linux console's
// function key prefix stay function keys.
TEST(KeyDecoder, EditingKeysInEachEncoding) {
  struct Case {
    const char* sequence;
    int key;
  };
  const Case cases[] = {
      {ESC "[A", kUpKey},          {ESC "OA", kUpKey},
      {ESC "[B", kDownKey},        {ESC "OB", kDownKey},
      {ESC "[C", kRightKey},       {ESC "OC", kRightKey},
      {ESC "[D", kLeftKey},        {ESC "OD", kLeftKey},
      {ESC "[H", kHomeKey},        {ESC "OH", kHomeKey},
      {ESC "[1~", kHomeKey},       {ESC "[7~", kHomeKey},
      {ESC "[F", kEndKey},         {ESC "OF", kEndKey},
      {ESC "[4~", kEndKey},        {ESC "[8~", kEndKey},
      {ESC "[3~", kDeleteKey},     {SHIFT_TAB, kBackTabKey},
      {CTRL_RIGHT, kFunctionKey},  {F1_LINUX_CONSOLE, kFunctionKey},
      {ESC "[1;2A", kFunctionKey}, {ESC "[2~", kFunctionKey},
      {ESC "[13~", kFunctionKey},  {F1_XTERM, kFunctionKey},
      {ESC "OZ", kFunctionKey},
  };
  for (const Case& c : cases)
    EXPECT_EQ(KeysOf(c.sequence + std::string("x")), (std::vector<int>{c.key, 'x'})) << c.sequence + 1;
  // A character typed in UTF-8 never becomes an editing key, not even those whose code points are theirs:
  // lacking in code page 866, they type '?'.
  for (const char* text : {"\xc4\x80", "\xc4\x81", "\xc4\x87"})
    EXPECT_EQ(KeysOf(text), (std::vector<int>{'?'})) << text;
}

TEST(KeyDecoder, ABeginningWaitsForMoreUnlessNoMoreComesSoon) {
  KeyDecoder decoder;
  decoder.Feed(ESC);
  EXPECT_EQ(decoder.Next(false), std::nullopt);
  decoder.Feed("[");
  EXPECT_EQ(decoder.Next(false), std::nullopt);
  decoder.Feed("B");
  EXPECT_EQ(decoder.Next(false), kDownKey);
  decoder.Feed("\xD0");
  EXPECT_EQ(decoder.Next(false), std::nullopt);
  decoder.Feed("\x9D");
  EXPECT_EQ(decoder.Next(false), 0x8D);
  decoder.Feed(ESC);
  EXPECT_EQ(decoder.Next(true), kEscapeKey);
  EXPECT_FALSE(decoder.HoldsBytes());
}

TEST(KeyDecoder, AnLfInALaterReadStillPairsWithItsCr) {
  KeyDecoder decoder;
  decoder.Feed("\r");
  EXPECT_EQ(decoder.Next(false), kEnterKey);
  decoder.Feed("\n5");
  EXPECT_EQ(decoder.Next(false), '5');
}

TEST(KeyDecoder, AnOverlongSequenceEndsAsOneKey) {
  const std::string sequence = ESC "[" + std::string(40, '1') + "~";
  const std::vector<int> keys = KeysOf(sequence);
  ASSERT_FALSE(keys.empty());
  EXPECT_EQ(keys.front(), kFunctionKey);
  EXPECT_LT(keys.size(), 20u);  // what follows the cut is read as keys, not held forever
}

}  // namespace
