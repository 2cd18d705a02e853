#include "base/run_end.h"

#include <cstdio>

RunEnd RunEnd::RuntimeError(int error_number, std::string_view location) {
  return RunEnd(Cause::kRuntimeError, error_number, location);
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
  std::snprintf(number, sizeof number, "%03d", error_number_);
  return "Runtime error " + std::string(number) + " at " + (location_.empty() ? "unknown" : location_) + ".";
}

void RunEnd::LocateIfUnknown(std::string_view location) {
  if (location_.empty()) location_ = location;
}

void RaiseRuntimeError(int error_number, std::string_view location) {
  throw RunEnd::RuntimeError(error_number, location);
}
