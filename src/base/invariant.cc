/*
 * Prints the message to stderr, then aborts without unwinding the stack.
 */
#include "base/invariant.h"

#include <cstdio>
#include <cstdlib>

void FailInvariant(std::string_view what) {
  std::fprintf(stderr, "simplex: broken invariant: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}
