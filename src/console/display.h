#pragma once

#include "console/screen.h"

// Where the console shows its screen: the terminal, or nowhere when no one looks (tests, a fuzzer, output
// that is not a terminal).
class Display {
 public:
  virtual ~Display() = default;
  // Brings what is shown up to `screen`, its cursor included.
  virtual void Show(const Screen& screen) = 0;
  // Sounds the bell, where there is one.
  virtual void Bell() {}
  // How many of the screen's columns it shows: fewer on a narrower terminal.
  virtual int VisibleColumns() const { return kScreenWidth; }
};
