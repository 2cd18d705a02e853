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

// The LPs a branch-and-bound search may solve, node 1 included. Every table of every node goes to the
// report item by item, some 4,000 items a node on a full table: 100 nodes keep the longest run within
// about 3 s, where 1,000 took up to 23 s for a few more answers.
inline constexpr int kNodeLimit = 100;

// How a run seeks an integer solution: the method, the variables it makes whole, and the node limit of
// branch and bound (a bounded run, such as a fuzzer's, may set a lower one).
struct IntegerSearch {
  IntegerMethod method = IntegerMethod::kCuts;
  IntegerVariables integer = kAllInteger;
  int node_limit = kNodeLimit;
};
