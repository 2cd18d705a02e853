#pragma once

#include <string>

#include "model/real.h"

// A number as the text of a problem file: the exact decimal when it has one (every typed number does:
// 0.1 is "0.1", 1e3 is "1000", -2.50 is "-2.5"), otherwise, for a fraction such as 1/3, the nearest double
// with 17 significant digits, which reads back as that double but no longer as the fraction.
std::string DecimalText(const Real& value);
