#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "model/typed_problem.h"

// A problem file is untrusted input, and a MathProg model runs code while it is generated: it is read in
// a child process that holds no rights. The child reads its files into memory, confines itself
// (ConfineReader) and reads the problem there, with its memory and processor time bounded; the typed
// problem, or the message that refuses the file, crosses back through a pipe. However the child ends, the
// parent gets a value or one clear message.

// Bounds of the child that reads a problem file. No problem of 9 rows and 9 variables comes near them.
inline constexpr long kReaderMemoryBytes = 1024L << 20;
inline constexpr long kReaderSeconds = 10;

// Runs `read` in a child process and gives back the problem it returned; a ProblemFileError it threw, a
// fatal error of its reader and the end of the child by a signal or a limit are thrown here as
// ProblemFileError, naming `path`. `read` fills its argument with the output to show the user (a model's
// display and printf); `output` gets it, also when the read is refused. The child has no terminal: it
// leaves the terminal's session and its standard files lead to /dev/null; it ends with the parent. It is
// bounded by kReaderSeconds of processor time and by the clock: a child that waits is killed then too.
TypedProblem ReadInChild(const std::string& path, const std::function<TypedProblem(std::string&)>& read,
                         std::string& output);

// From here on the calling process can read files, and open them to read, but cannot write, create,
// rename or remove a file, run a program, start a process, open a socket, open a device but /dev/null and
// a few like it (no terminal), map memory executable (so load no library), or change another process's
// limits. A file opened to write fails with EROFS, so that a reader can tell a write that was refused.
// Throws ProblemFileError naming `path` when the system gives no such
// confinement: no seccomp, or no Landlock where the reading `opens_files_by_name` (a model's tables; an
// LP or MPS file is read from memory alone, so a system without Landlock still reads it): then nothing is
// read.
void ConfineReader(const std::string& path, bool opens_files_by_name);

// Whether the reader's memory is bounded: not in a build under AddressSanitizer, which reserves terabytes
// of address space for its shadow (its builds bound the time alone).
bool ReaderMemoryIsBounded();

// The message of a reader that ran out of its memory.
std::string OutOfReaderMemory(const std::string& path);

// In a child, before ConfineReader: `bytes` held in files in memory, which the memory limit does not see,
// are taken from the limit.
void CountAgainstReaderMemory(std::size_t bytes);

// Ends the child at once, handing `message` (the whole "FILE:LINE: message") and `output` to the parent:
// for a fatal error of the reader's library, which cannot return to its caller. Outside a child it aborts.
[[noreturn]] void EndReaderWith(const std::string& output, const std::string& message);
