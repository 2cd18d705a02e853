/*
 * Holds an interrupt in a flag that, once set, stays set.
 */
#include "console/interrupt.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t interrupt_noted = 0;

}  // namespace

void NoteInterrupt() {
  interrupt_noted = 1;
}

bool InterruptNoted() {
  return interrupt_noted != 0;
}
