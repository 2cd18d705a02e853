#pragma once

#include <sys/resource.h>

#include <csignal>

// The file size limit that `ulimit -f` sets, `bytes`, for the life of the object, with SIGXFSZ ignored as
// the program ignores it, so that a write beyond the limit fails with EFBIG instead of ending the test;
// both are put back after.
class ScopedFileSizeLimit {
 public:
  explicit ScopedFileSizeLimit(rlim_t bytes);
  ~ScopedFileSizeLimit();
  ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
  ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

 private:
  struct sigaction previous_action_ {};
  rlimit previous_limit_{};
};
