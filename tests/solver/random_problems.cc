/*
 * Builds pseudo-random problems, each from its own generator and seed, so one problem of a set can
 * be rebuilt without the others. The choices share that generator's stream, so the order of draws
 * is part of the result: adding, dropping or moving one changes the problem a seed gives. The
 * standard distributions may differ between library implementations, and a seed's problem with
 * them.
 */
#include "random_problems.h"

#include <cmath>
#include <random>

namespace {

class Draw {
 public:
  explicit Draw(std::uint64_t seed) : random_(seed) {}

  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool Chance(int percent) { return Between(1, 100) <= percent; }

  // A whole number or a number with one decimal from -limit to limit.
  double Value(bool one_decimal, int limit) {
    // The draw is made in tenths: with limit 9, a draw of -37 from -90 to 90 gives -3.7.
    return one_decimal ? Between(-10 * limit, 10 * limit) / 10.0 : Between(-limit, limit);
  }

  // A whole number of magnitude 10^6 to 10^9, either sign.
  double Large() {
    // The exponent is uniform, not the value, so the three decades are equally likely; 7.5 gives
    // 31622777.
    const double magnitude =
        std::round(std::pow(10.0, std::uniform_real_distribution<double>(6, 9)(random_)));
    return Chance(50) ? magnitude : -magnitude;
  }

 private:
  std::mt19937_64 random_;
};

RelationSign RandomSign(Draw& draw) {
  const int roll = draw.Between(1, 10);
  // Rolls 1 to 5, 6 to 8 and 9 to 10 make the shares 50, 30 and 20 percent.
  return roll <= 5   ? RelationSign::kLessEqual
         : roll <= 8 ? RelationSign::kGreaterEqual
                     : RelationSign::kEqual;
}

// The largest coefficient and free term of each kind of data.
struct Limits {
  int coefficient;
  int free_term;
};

Limits LimitsOf(ProblemData data) {
  return data == ProblemData::kSmall ? Limits{9, 20} : Limits{100000, 10000000};
}

double Number(Draw& draw, ProblemData data, bool one_decimal, int limit) {
  // Only kLarge spends a draw on this chance, so the same seed gives kRealistic and kLarge
  // different streams.
  if (data == ProblemData::kLarge && draw.Chance(20)) return draw.Large();
  return draw.Value(one_decimal, limit);
}

}  // namespace

const char* ProblemDataName(ProblemData data) {
  switch (data) {
    case ProblemData::kSmall:
      return "small";
    case ProblemData::kRealistic:
      return "realistic";
    case ProblemData::kLarge:
      return "large";
  }
  return "?";
}

TypedProblem RandomProblem(std::uint64_t seed, bool integer, ProblemData data) {
  Draw draw(seed);
  const Limits limits = LimitsOf(data);
  TypedProblem problem;
  problem.integer = integer;
  problem.maximum = draw.Chance(50);
  const bool one_decimal = draw.Chance(40);
  problem.rows = draw.Between(1, 9);
  problem.variables = draw.Between(1, 9);
  // Variables and rows are numbered from 1; index 0 is left untouched.
  for (int j = 1; j <= problem.variables; ++j)
    problem.objective[j] = Number(draw, data, one_decimal, limits.coefficient);
  for (int i = 1; i <= problem.rows; ++i) {
    TypedRow& row = problem.row[i];
    for (int j = 1; j <= problem.variables; ++j)
      row.coefficients[j] = draw.Chance(20) ? 0.0 : Number(draw, data, one_decimal, limits.coefficient);
    row.sign = RandomSign(draw);
    // The drawn sign is dropped, so about 15 percent of free terms are negative, whatever the
    // data.
    const double magnitude = Number(draw, data, one_decimal, limits.free_term);
    row.free_term = draw.Chance(15) ? -std::abs(magnitude) : std::abs(magnitude);
  }
  return problem;
}

std::vector<TypedProblem> RandomProblems(std::uint64_t first_seed, int count, bool integer,
                                         ProblemData data) {
  std::vector<TypedProblem> problems;
  for (int n = 0; n < count; ++n) problems.push_back(RandomProblem(first_seed + n, integer, data));
  return problems;
}
