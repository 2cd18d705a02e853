#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "console/key.h"
#include "console/key_decoder.h"

// Where the console's keys come from: the terminal or standard input, or a script in tests.
class KeySource {
 public:
  virtual ~KeySource() = default;
  // Waits for the next key; nothing when the input has ended.
  virtual std::optional<Key> NextKey() = 0;
};

// Keys typed from a fixed string of bytes, decoded as the terminal's bytes are (so "Н" in UTF-8 is the
// key 0x8D); the input ends with the string.
class ScriptedKeys : public KeySource {
 public:
  explicit ScriptedKeys(std::string bytes) : bytes_(std::move(bytes)) {}
  std::optional<Key> NextKey() override;

 private:
  std::string bytes_;
  std::size_t fed_ = 0;
  KeyDecoder decoder_;
};
