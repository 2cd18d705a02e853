#pragma once

// A key as the program reads it: the code page 866 character it types, with these codes for the keys that
// type none.
using Key = unsigned char;

inline constexpr Key kFunctionKey = 0;   // a function or cursor key
inline constexpr Key kInterruptKey = 3;  // Ctrl-C
inline constexpr Key kBackspaceKey = 8;
inline constexpr Key kEnterKey = 13;
inline constexpr Key kEscapeKey = 27;
