// Arbitrary bytes through the number reader: as a token, and as typed lines read by the console's integer,
// real and string reads with and without line skip. No read may crash, hang or take a token that is not a
// number; a decimal integer must read the same as an integer and as a real.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/run_end.h"
#include "console/console.h"
#include "console/key_source.h"
#include "console/number_syntax.h"

namespace {

bool IsDecimalInteger(std::string_view token) {
  if (!token.empty() && (token.front() == '+' || token.front() == '-')) token.remove_prefix(1);
  if (token.empty()) return false;
  for (const char c : token) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

void CheckToken(std::string_view token) {
  const auto integer = ParseInteger(token);
  const auto real = ParseReal(token);
  if (integer && IsDecimalInteger(token) && (!real || *real != Real(static_cast<double>(*integer)))) {
    std::abort();
  }
  if (integer && std::to_string(*integer) != token && IsDecimalInteger(token)) {
    // Only a sign or leading zeros may make the token differ from the number's own digits.
    const auto again = ParseInteger(std::to_string(*integer));
    if (!again || *again != *integer) std::abort();
  }
}

void ReadAll(const std::string& bytes) {
  ScriptedKeys keys(bytes);
  Console console(keys);
  try {
    for (unsigned n = 0;; ++n) {
      const LineSkip skip = n % 2 == 0 ? LineSkip::kSkip : LineSkip::kKeep;
      switch (n % 3) {
        case 0:
          console.ReadInteger(skip, "integer");
          break;
        case 1:
          console.ReadReal(skip, "real");
          break;
        default:
          if (console.ReadString(skip, 3, "string").size() > 3) std::abort();
          break;
      }
    }
  } catch (const RunEnd& end) {
    const bool defined = end.cause() == RunEnd::Cause::kInterrupt || end.error_number() == kInputEndedError ||
                         end.error_number() == kBadNumberError;
    if (!defined) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  CheckToken(bytes);
  ReadAll(bytes);
  return 0;
}
