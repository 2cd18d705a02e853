#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "model/real.h"

// The numbers a read accepts, each from one token of non-blank characters.

// An optional sign and decimal digits, or "$" and hexadecimal digits, that fit signed 32 bits.
std::optional<std::int32_t> ParseInteger(std::string_view token);

// A decimal: an optional sign, digits with an optional "." (or a decimal comma) among or after them ("5.25",
// ".5", "5."), and an optional exponent (E or e and an integer). Or a fraction p/q of two whole numbers, p
// with an optional sign ("1/3", "-2/7"; q not 0). The value is exact, within the limits of a typed number:
// a magnitude above 1.7E38 is no number of the type.
std::optional<Real> ParseReal(std::string_view token);
