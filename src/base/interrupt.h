#pragma once

// The interrupt key as a signal (SIGINT) is only noted when it comes; the run acts on it where it can end
// in an orderly way: the console at its next key read or screen write, the simplex loop between passes.
void NoteInterrupt();  // safe in a signal handler
bool InterruptNoted();

// Ends the run by RunEnd::Interrupt when the interrupt key has come.
void EndIfInterrupted();
