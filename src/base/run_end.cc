/*
 * Builds the exception that ends a run and turns it into the exit status and the lines shown. The
 * factories fill in cause, number and place, the Raise functions throw what they build, and a step
 * on the way up may add a missing place.
 */
#include "base/run_end.h"

#include <cstdio>
#include <cstring>

#include "base/shown_text.h"

RunEnd RunEnd::RuntimeError(int error_number, std::string_view location) {
  return RunEnd(Cause::kRuntimeError, error_number, location);
}

RunEnd RunEnd::FileError(int error_number, std::string_view location, std::string_view file,
                         std::string_view found) {
  RunEnd end(Cause::kRuntimeError, error_number, location);
  end.file_ = file;
  end.found_ = found;
  return end;
}

RunEnd RunEnd::Interrupt() {
  return RunEnd(Cause::kInterrupt, kInterruptExitStatus, {});
}

int RunEnd::ExitStatus() const {
  return cause_ == Cause::kInterrupt ? kInterruptExitStatus : error_number_;
}

std::string RunEnd::ConsoleLine() const {
  if (cause_ != Cause::kRuntimeError) return {};
  char number[16];
  // At least three digits: 2 gives "002", while ExitStatus keeps the plain 2.
  std::snprintf(number, sizeof number, "%03d", error_number_);
  return "Runtime error " + std::string(number) + " at " + (location_.empty() ? "unknown" : location_) + ".";
}

std::string RunEnd::FileLine() const {
  // FileError alone fills file_, so an empty name means there is no file to speak of.
  if (file_.empty()) return {};
  return "simplex: " + ShownText(file_) + ": " +
         (found_.empty() ? std::string(std::strerror(error_number_)) : found_);
}

void RunEnd::LocateIfUnknown(std::string_view location) {
  // The first name stays: of nested steps the innermost is unwound first and wins.
  if (location_.empty()) location_ = location;
}

void RaiseRuntimeError(int error_number, std::string_view location) {
  throw RunEnd::RuntimeError(error_number, location);
}

void RaiseFileError(int error_number, std::string_view location, std::string_view file,
                    std::string_view found) {
  throw RunEnd::FileError(error_number, location, file, found);
}
