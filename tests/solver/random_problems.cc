#include "random_problems.h"

#include <random>

namespace {

class Draw {
 public:
  explicit Draw(std::uint64_t seed) : random_(seed) {}

  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool Chance(int percent) { return Between(1, 100) <= percent; }

  // A whole number or a number with one decimal from -limit to limit.
  double Value(bool one_decimal, int limit) {
    return one_decimal ? Between(-10 * limit, 10 * limit) / 10.0 : Between(-limit, limit);
  }

 private:
  std::mt19937_64 random_;
};

const char* RandomSign(Draw& draw) {
  const int roll = draw.Between(1, 10);
  return roll <= 5 ? "<=" : roll <= 8 ? ">=" : "=";
}

}  // namespace

LinearProblem RandomProblem(std::uint64_t seed, bool integer) {
  Draw draw(seed);
  LinearProblem problem;
  problem.integer = integer;
  problem.maximum = draw.Chance(50);
  const bool one_decimal = draw.Chance(40);
  const int rows = draw.Between(1, 9);
  const int variables = draw.Between(1, 9);
  for (int j = 0; j < variables; ++j) problem.objective.push_back(draw.Value(one_decimal, 9));
  for (int i = 0; i < rows; ++i) {
    LinearProblem::Row row;
    for (int j = 0; j < variables; ++j)
      row.coefficients.push_back(draw.Chance(20) ? 0.0 : draw.Value(one_decimal, 9));
    row.sign = RandomSign(draw);
    const double magnitude = draw.Value(one_decimal, 20);
    row.free_term = draw.Chance(15) ? -std::abs(magnitude) : std::abs(magnitude);
    problem.rows.push_back(row);
  }
  return problem;
}

std::vector<LinearProblem> RandomProblems(std::uint64_t first_seed, int count, bool integer) {
  std::vector<LinearProblem> problems;
  for (int n = 0; n < count; ++n) problems.push_back(RandomProblem(first_seed + n, integer));
  return problems;
}
