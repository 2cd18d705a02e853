#pragma once

#include <array>

// How an integer solution is sought once the LP optimum is fractional. kCuts: fractional cutting rows, and
// branch and bound from the table where the next cut would not fit; kBranchAndBound: branch and bound from
// the first optimum on.
enum class IntegerMethod { kCuts, kBranchAndBound };

// Which of the typed variables X1..X9 must be whole (index 1..9): all of them, unless a problem file under
// branch and bound leaves some continuous.
using IntegerVariables = std::array<bool, 10>;
inline constexpr IntegerVariables kAllInteger = {true, true, true, true, true, true, true, true, true, true};

// The LPs a branch-and-bound search may solve, node 1 included: a count, not a time, so that a run gives
// the same report on every machine. The listing takes each node's text in one write, and 2,000 nodes keep
// the longest run of the hard problems within about 2 s.
inline constexpr int kNodeLimit = 2000;

// How a run seeks an integer solution: the method, the variables it makes whole, and the node limit of
// branch and bound (a bounded run, such as a fuzzer's, may set a lower one).
struct IntegerSearch {
  IntegerMethod method = IntegerMethod::kCuts;
  IntegerVariables integer = kAllInteger;
  int node_limit = kNodeLimit;
};
