#pragma once

// The interrupt key as a signal (SIGINT) is only noted when it comes; the console acts on it at its next
// key read or screen write, where the run can end in an orderly way.
void NoteInterrupt();  // safe in a signal handler
bool InterruptNoted();
