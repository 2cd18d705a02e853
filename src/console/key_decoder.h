#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "console/key.h"

// Turns the bytes a terminal (or a pipe) sends into keys. Characters come as UTF-8 and become their code
// page 866 codes: the minus signs of documents (U+2212, U+2013, U+2012) the hyphen-minus, any other
// character the code page lacks '?'. A byte that is not valid UTF-8 is taken as a code page 866 byte. An
// escape sequence (CSI or SS3) is one key: a cursor or editing key of key.h, or else a function key; an Esc
// followed by anything else is Esc and then that key. Enter is CR or LF with CR LF counted once, and
// Backspace is DEL or BS.
class KeyDecoder {
 public:
  // Room for bytes to be fed; never less than a longest key once the keys held have been taken.
  std::size_t Room() const { return kCapacity - length_; }
  // Adds bytes that were read; returns how many fitted (the rest must be fed again later).
  std::size_t Feed(std::string_view bytes);

  // The next key the bytes held make. When they only begin a key (an Esc, a part of a sequence or of a
  // UTF-8 character) there is none yet, unless `no_more_soon`: then they stand as they are.
  std::optional<Key> Next(bool no_more_soon);

  // Whether bytes are held that do not make a key yet.
  bool HoldsBytes() const { return length_ > 0; }

 private:
  // Each returns false when the bytes held only begin a key; else the key and the bytes it took.
  bool Decode(bool no_more_soon, Key& key, std::size_t& taken) const;
  bool DecodeEscape(bool no_more_soon, Key& key, std::size_t& taken) const;
  bool DecodeCharacter(std::size_t at, bool no_more_soon, Key& key, std::size_t& taken) const;
  std::string_view held() const { return std::string_view(bytes_, length_); }

  static constexpr std::size_t kCapacity = 64;
  char bytes_[kCapacity];
  std::size_t length_ = 0;
  bool after_cr_ = false;  // an LF right after a CR is the same Enter
  // The second key of a character that types two (≤ types "<=").
  std::optional<Key> pending_;
};
