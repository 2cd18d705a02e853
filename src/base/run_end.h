#pragma once

#include <string>
#include <string_view>

// The run ends from deep inside in two ways besides an outcome of the method: a run-time error (a refused
// answer from a pipe, a file failure, input that ends) and the interrupt key. Both travel up as this one
// exception; the entry point restores the terminal and turns it into the exit status. A file error also
// names its file, with the system's reason or what the program found there.
class RunEnd {
 public:
  enum class Cause { kRuntimeError, kInterrupt };

  static RunEnd RuntimeError(int error_number, std::string_view location);
  // `found` says what was wrong with the file when the program itself refused it; empty, the system's
  // reason for `error_number` is given.
  static RunEnd FileError(int error_number, std::string_view location, std::string_view file,
                          std::string_view found = {});
  static RunEnd Interrupt();

  Cause cause() const { return cause_; }
  int error_number() const { return error_number_; }
  const std::string& location() const { return location_; }
  const std::string& file() const { return file_; }
  int ExitStatus() const;

  // "Runtime error 106 at sign." for a run-time error; empty for the interrupt key.
  std::string ConsoleLine() const;
  // "simplex: FileOut.lst: Permission denied" for a file error (the name with its control characters
  // escaped); empty otherwise.
  std::string FileLine() const;

  // Arithmetic deep inside a step does not know which step it serves: the step names itself here.
  void LocateIfUnknown(std::string_view location);

 private:
  RunEnd(Cause cause, int error_number, std::string_view location)
      : cause_(cause), error_number_(error_number), location_(location) {}

  Cause cause_;
  int error_number_;
  std::string location_;
  std::string file_;
  std::string found_;
};

// Error numbers of the run-time error exit that are the program's own; file errors carry errno.
inline constexpr int kInputEndedError = 100;
inline constexpr int kBadNumberError = 106;
inline constexpr int kDivisionByZeroError = 200;  // an assertion: the method divides by positive numbers only
inline constexpr int kInterruptExitStatus = 255;

[[noreturn]] void RaiseRuntimeError(int error_number, std::string_view location = {});
[[noreturn]] void RaiseFileError(int error_number, std::string_view location, std::string_view file,
                                 std::string_view found = {});

// Runs one step and names it as the location of a run-time error raised inside it without one.
template <typename Step>
decltype(auto) AtStep(std::string_view location, Step&& step) {
  try {
    return step();
  } catch (RunEnd& end) {
    end.LocateIfUnknown(location);
    throw;
  }
}
