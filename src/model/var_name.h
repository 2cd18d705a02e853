#pragma once

#include <compare>
#include <cstddef>
#include <string>
#include <string_view>

// A name of at most 3 code page 866 characters: variable names, basis names and relation signs. Storing a
// longer string keeps its first 3 characters. Names order byte by byte, a prefix before the longer name.
class VarName {
 public:
  constexpr VarName() = default;
  // A string stored into a name. NOLINTNEXTLINE(google-explicit-constructor)
  VarName(std::string_view text);
  VarName(const char* text) : VarName(std::string_view(text)) {}  // NOLINT(google-explicit-constructor)
  VarName(const std::string& text)
      : VarName(std::string_view(text)) {}  // NOLINT(google-explicit-constructor)

  std::string_view view() const { return std::string_view(chars_, length_); }
  std::size_t size() const { return length_; }
  bool empty() const { return length_ == 0; }

  friend bool operator==(const VarName& a, const VarName& b) { return a.view() == b.view(); }
  friend std::strong_ordering operator<=>(const VarName& a, const VarName& b) {
    return a.view().compare(b.view()) <=> 0;
  }

  static constexpr std::size_t kCapacity = 3;

 private:
  char chars_[kCapacity] = {};
  std::size_t length_ = 0;
};
