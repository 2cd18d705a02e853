#pragma once

#include <cstdint>

// A key as the program reads it: the code page 866 character it types, with these codes for the keys that
// type none.
using Key = std::uint16_t;

inline constexpr Key kFunctionKey = 0;   // a function or cursor key
inline constexpr Key kInterruptKey = 3;  // Ctrl-C
inline constexpr Key kBackspaceKey = 8;
inline constexpr Key kTabKey = 9;
inline constexpr Key kEnterKey = 13;
inline constexpr Key kEscapeKey = 27;

// The cursor and editing keys a form's fields use, above every character code. Every other read sees
// each of them as kFunctionKey.
inline constexpr Key kUpKey = 0x100;
inline constexpr Key kDownKey = 0x101;
inline constexpr Key kLeftKey = 0x102;
inline constexpr Key kRightKey = 0x103;
inline constexpr Key kHomeKey = 0x104;
inline constexpr Key kEndKey = 0x105;
inline constexpr Key kDeleteKey = 0x106;
inline constexpr Key kBackTabKey = 0x107;  // Shift-Tab

inline bool IsEditingKey(Key key) {
  return key >= kUpKey;
}

// The key as a read that knows no editing keys takes it.
inline Key WithoutEditing(Key key) {
  return IsEditingKey(key) ? kFunctionKey : key;
}
