#include "console/key_decoder.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "base/cp866.h"

namespace {

constexpr char kEsc = '\x1b';
// A sequence longer than this is not one a terminal sends for a key; it ends there.
constexpr std::size_t kLongestSequence = 32;

bool IsParameterOrIntermediate(unsigned char byte) {
  return byte >= 0x20 && byte <= 0x3F;
}

bool IsFinal(unsigned char byte) {
  return byte >= 0x40 && byte <= 0x7E;
}

// A cursor key by the final byte of its CSI or SS3 sequence without parameters.
Key CursorKeyOf(char final) {
  switch (final) {
    case 'A':
      return kUpKey;
    case 'B':
      return kDownKey;
    case 'C':
      return kRightKey;
    case 'D':
      return kLeftKey;
    case 'H':
      return kHomeKey;
    case 'F':
      return kEndKey;
    default:
      return kFunctionKey;
  }
}

// The editing key a whole sequence names in the encodings of xterm, the Linux console, VT220 and rxvt
// (Home as ESC [ H, ESC O H, ESC [ 1 ~ or ESC [ 7 ~); any other sequence is a function key. A cursor key
// with a modifier (ESC [ 1 ; 5 C) is not one of them.
Key EditingKeyOf(std::string_view sequence) {
  if (sequence.size() == 3) {
    if (sequence == "\x1b[Z") return kBackTabKey;
    return CursorKeyOf(sequence[2]);
  }
  if (sequence == "\x1b[1~" || sequence == "\x1b[7~") return kHomeKey;
  if (sequence == "\x1b[4~" || sequence == "\x1b[8~") return kEndKey;
  if (sequence == "\x1b[3~") return kDeleteKey;
  return kFunctionKey;
}

// Stand-ins, outside every key code, for ≤ and ≥, which Next gives as two keys each.
constexpr Key kLessEqualCharacter = 0x1000;
constexpr Key kGreaterEqualCharacter = 0x1001;

// The key of a character: its code page 866 code. The dashes that a document gives for a minus sign
// (U+2212 MINUS SIGN, U+2013 EN DASH, U+2012 FIGURE DASH), which the code page lacks, are its minus;
// any other character it lacks types '?', which no answer takes, so that it is never dropped from a
// number unseen.
Key CharacterKey(char32_t code) {
  if (code == U'\u2212' || code == U'\u2013' || code == U'\u2012') return '-';
  if (code == U'\u2264') return kLessEqualCharacter;
  if (code == U'\u2265') return kGreaterEqualCharacter;
  const int byte = UnicodeToCp866(code);
  return byte >= 0 ? static_cast<Key>(byte) : '?';
}

}  // namespace

std::size_t KeyDecoder::Feed(std::string_view bytes) {
  const std::size_t fitting = std::min(bytes.size(), kCapacity - length_);
  std::memcpy(bytes_ + length_, bytes.data(), fitting);
  length_ += fitting;
  return fitting;
}

std::optional<Key> KeyDecoder::Next(bool no_more_soon) {
  if (pending_) return std::exchange(pending_, std::nullopt);
  while (length_ > 0) {
    Key key = 0;
    std::size_t taken = 0;
    if (!Decode(no_more_soon, key, taken)) return std::nullopt;
    const bool second_half_of_cr_lf = after_cr_ && bytes_[0] == '\n';
    after_cr_ = bytes_[0] == '\r';
    std::memmove(bytes_, bytes_ + taken, length_ - taken);
    length_ -= taken;
    if (second_half_of_cr_lf) continue;
    // The relation signs of a document, which the code page lacks, are typed as the form's signs are.
    if (key == kLessEqualCharacter || key == kGreaterEqualCharacter) {
      pending_ = '=';
      return key == kLessEqualCharacter ? '<' : '>';
    }
    return key;
  }
  return std::nullopt;
}

bool KeyDecoder::Decode(bool no_more_soon, Key& key, std::size_t& taken) const {
  taken = 1;
  switch (bytes_[0]) {
    case '\r':
    case '\n':
      key = kEnterKey;
      return true;
    case '\x7f':
    case '\b':
      key = kBackspaceKey;
      return true;
    case kEsc:
      return DecodeEscape(no_more_soon, key, taken);
    default:
      return DecodeCharacter(0, no_more_soon, key, taken);
  }
}

bool KeyDecoder::DecodeEscape(bool no_more_soon, Key& key, std::size_t& taken) const {
  const std::string_view bytes = held();
  if (bytes.size() == 1 && !no_more_soon) return false;
  // Only CSI and SS3 begin a function or cursor key. Any other byte after an Esc (a pipe, a paste or
  // tmux's send-keys bring them in one read) is a key of its own after a lone Esc.
  if (bytes.size() == 1 || (bytes[1] != '[' && bytes[1] != 'O')) {
    key = kEscapeKey;
    taken = 1;
    return true;
  }
  if (bytes[1] == 'O') {  // SS3: one more byte names the key
    if (bytes.size() < 3 && !no_more_soon) return false;
    taken = std::min<std::size_t>(bytes.size(), 3);
    key = EditingKeyOf(bytes.substr(0, taken));
    return true;
  }
  // CSI: parameter and intermediate bytes, then one final byte; the Linux console's F1-F5 add a "[".
  std::size_t at = 2;
  if (at < bytes.size() && bytes[at] == '[') ++at;
  while (at < bytes.size() && at < kLongestSequence && IsParameterOrIntermediate(bytes[at])) ++at;
  if (at == bytes.size() && at < kLongestSequence && !no_more_soon) return false;
  taken = at < bytes.size() && IsFinal(bytes[at]) ? at + 1 : at;
  key = EditingKeyOf(bytes.substr(0, taken));
  return true;
}

bool KeyDecoder::DecodeCharacter(std::size_t at, bool no_more_soon, Key& key, std::size_t& taken) const {
  const Utf8Step step = DecodeUtf8(held().substr(at));
  if (step.kind == Utf8Step::Kind::kCharacter) {
    key = CharacterKey(step.code);
    taken = step.length;
    return true;
  }
  if (step.kind == Utf8Step::Kind::kIncomplete && !no_more_soon) return false;
  key = static_cast<unsigned char>(bytes_[at]);
  taken = 1;
  return true;
}
