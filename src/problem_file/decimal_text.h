#pragma once

#include <string>

#include "model/real.h"

// A number as the text of a problem file: the exact decimal when it has one (every typed number does:
// 0.1 is "0.1", 1e3 is "1000", -2.50 is "-2.5"), otherwise, for a fraction such as 1/3, the nearest double
// with 17 significant digits, which reads back as that double but no longer as the fraction.
std::string DecimalText(const Real& value);

// The number that a problem file's double stands for: the shortest decimal that reads back as it (as
// Real(double) takes it: a file's 0.1 is 1/10), or, when that decimal has more than 15 significant digits,
// the simplest fraction with a denominator of at most kLargestReadDenominator that rounds to the double,
// if there is one (within one step of the double either way). So a fraction that DecimalText writes with 17
// digits, 1/3 as 0.33333333333333331, reads back as the fraction, and the file gives the problem that was
// typed.
Real FileNumber(double value);

inline constexpr unsigned long kLargestReadDenominator = 1000000;
