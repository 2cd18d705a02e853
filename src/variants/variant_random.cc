#include "variants/variant_random.h"

std::uint64_t VariantRandom::Next() {
  state_ += 0x9E3779B97F4A7C15u;
  std::uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  return z ^ (z >> 31);
}

int VariantRandom::Between(int low, int high) {
  const std::uint64_t span = static_cast<std::uint64_t>(high - low) + 1;
  // The first 2^64 mod span numbers are left out, so that what remains is a whole number of spans.
  const std::uint64_t skipped = (0 - span) % span;
  for (;;) {
    const std::uint64_t value = Next();
    if (value >= skipped) return low + static_cast<int>(value % span);
  }
}
