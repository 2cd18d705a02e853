#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "model/real.h"

// The numbers a read accepts, each from one token of non-blank characters.

// An optional sign and decimal digits, or "$" and hexadecimal digits, that fit signed 32 bits.
std::optional<std::int32_t> ParseInteger(std::string_view token);

// An optional sign, digits, an optional "." (or a decimal comma) with digits, and an optional exponent (E or
// e and an integer), within the range of a Real: a larger magnitude is no number of the type. The value is
// exact.
std::optional<Real> ParseReal(std::string_view token);
