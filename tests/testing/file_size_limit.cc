/*
 * Saves the process-wide limit and signal action before changing them, so nested objects must end
 * in reverse order.
 */
#include "testing/file_size_limit.h"

#include <cstdlib>

ScopedFileSizeLimit::ScopedFileSizeLimit(rlim_t bytes) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  // A test that cannot set its limit would test nothing.
  if (::sigaction(SIGXFSZ, &ignore, &previous_action_) != 0 ||
      ::getrlimit(RLIMIT_FSIZE, &previous_limit_) != 0)
    std::abort();
  // The hard limit is kept, because an unprivileged process could not raise it again.
  const rlimit small{bytes, previous_limit_.rlim_max};
  if (::setrlimit(RLIMIT_FSIZE, &small) != 0) std::abort();
}

ScopedFileSizeLimit::~ScopedFileSizeLimit() {
  ::setrlimit(RLIMIT_FSIZE, &previous_limit_);
  ::sigaction(SIGXFSZ, &previous_action_, nullptr);
}
