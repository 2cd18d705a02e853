#pragma once

// How an integer solution is sought once the LP optimum is fractional. kCuts: fractional cutting rows, and
// branch and bound from the table where the next cut would not fit; kBranchAndBound: branch and bound from
// the first optimum on.
enum class IntegerMethod { kCuts, kBranchAndBound };
