/*
 * Keeps a flag that, once set, stays set; ordinary code polls it and throws.
 */
#include "base/interrupt.h"

#include <csignal>

#include "base/run_end.h"

namespace {

volatile std::sig_atomic_t interrupt_noted = 0;

}  // namespace

void NoteInterrupt() {
  interrupt_noted = 1;
}

bool InterruptNoted() {
  return interrupt_noted != 0;
}

void EndIfInterrupted() {
  if (InterruptNoted()) throw RunEnd::Interrupt();
}
