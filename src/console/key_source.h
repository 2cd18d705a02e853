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
  // Whether someone types the keys at a terminal (and can correct a mistake), rather than a pipe or a
  // file bringing them.
  virtual bool TypedAtTerminal() const { return false; }
};

enum class KeysFrom { kPipe, kTerminal };

// Keys typed from a fixed string of bytes, decoded as the terminal's bytes are (so "Н" in UTF-8 is the
// key 0x8D); the input ends with the string. They come from a pipe unless said otherwise.
class ScriptedKeys : public KeySource {
 public:
  explicit ScriptedKeys(std::string bytes, KeysFrom from = KeysFrom::kPipe)
      : bytes_(std::move(bytes)), from_(from) {}
  std::optional<Key> NextKey() override;
  bool TypedAtTerminal() const override { return from_ == KeysFrom::kTerminal; }

 private:
  std::string bytes_;
  KeysFrom from_;
  std::size_t fed_ = 0;
  KeyDecoder decoder_;
};
