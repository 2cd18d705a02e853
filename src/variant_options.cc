/*
 * Registers the command-line options for generating problem variants, then checks them and turns
 * them into a VariantRequest. AddTo must run before the parse that fills the members; afterwards
 * Take serves a run with --variants, and Given finds options that make no sense without it. Both
 * return an error message, or an empty string when there is nothing to object to.
 */
#include "variant_options.h"

#include <tuple>

namespace {

// "RxC", each from 1 to 9.
bool TakeSize(const std::string& size, VariantRequest& request) {
  // No size given: the request keeps the rows and variables it came with.
  if (size.empty()) return true;
  // The length is tested first, so the indexing stays in range; "10x3" fails on it.
  if (size.size() != 3 || (size[1] != 'x' && size[1] != 'X') || size[0] < '1' || size[0] > '9' ||
      size[2] < '1' || size[2] > '9')
    return false;
  // "3x4" gives 3 rows and 4 variables.
  request.rows = size[0] - '0';
  request.variables = size[2] - '0';
  return true;
}

}  // namespace

// CLI11 keeps references to these members, so the object must stay in place until parsing is done.
void VariantOptions::AddTo(CLI::App& app) {
  variants = app.add_option("--variants", count, "write N variants of one kind for a class into -o DIR")
                 ->type_name("N");
  app.add_option("--seed", seed, "the variants' seed, which makes the same set again")->type_name("S");
  app.add_option("--size", size, "the variants' rows and variables (3x3)")->type_name("RxC");
  for (const auto& [name, flag, text] :
       {std::tuple{"--artificial", &artificial, "variants with a >= or = row (the M method)"},
        std::tuple{"--integer", &integer, "integer variants that cutting rows finish"},
        std::tuple{"--degenerate", &degenerate, "variants with a degenerate pivot (a ratio 0, or two least)"},
        std::tuple{"--alternative", &alternative, "variants whose optimum is not unique"},
        std::tuple{"--unbounded", &unbounded, "variants whose F is unbounded"},
        std::tuple{"--infeasible", &infeasible, "variants whose rows have no common solution"}}) {
    app.add_flag(name, *flag, text);
  }
  app.add_option("--cuts", cuts, "integer variants with at least K cutting rows")->type_name("K");
  app.add_option("--denominator", denominator, "no number of the variants' tables over D (10)")
      ->type_name("D");
}

std::string VariantOptions::Given(const CLI::App& app) const {
  // Each name must be registered in AddTo, since CLI11's count throws on an unknown option. The
  // first match in this order is reported, not the first typed.
  for (const char* name : {"--seed", "--size", "--artificial", "--integer", "--degenerate", "--alternative",
                           "--unbounded", "--infeasible", "--cuts", "--denominator"}) {
    if (app.count(name) > 0) return std::string(name) + " goes with --variants";
  }
  return "";
}

std::string VariantOptions::Take(VariantRequest& request, std::uint64_t chosen_seed) const {
  if (count < 1 || count > kMaxVariants) {
    return "--variants " + std::to_string(count) + ": from 1 to " + std::to_string(kMaxVariants) +
           " variants";
  }
  if (!TakeSize(size, request)) return "--size " + size + ": rows x variables, each from 1 to 9, as 3x3";
  if (cuts < 0 || cuts > 9) return "--cuts " + std::to_string(cuts) + ": from 1 to 9 cutting rows";
  if (denominator < 1 || denominator > 1000) {
    return "--denominator " + std::to_string(denominator) + ": from 1 to 1000";
  }
  if (unbounded && infeasible) return "--unbounded and --infeasible exclude each other";
  // A positive --cuts counts as --integer here, as it does in the request below.
  if ((unbounded || infeasible) && (integer || cuts > 0 || alternative)) {
    return std::string(unbounded ? "--unbounded" : "--infeasible") +
           " has no optimum: it goes with no --integer, --cuts or --alternative";
  }
  request.count = count;
  // A typed seed wins, even 0; chosen_seed only fills its absence.
  request.seed = seed.value_or(chosen_seed);
  // Asking for infeasible variants also switches on artificial.
  request.artificial = artificial || infeasible;
  request.integer = integer || cuts > 0;
  request.cuts = cuts;
  request.degenerate = degenerate;
  request.alternative = alternative;
  // Both flags together were refused above, so the order of the tests doesn't matter.
  request.end = unbounded    ? VariantEnd::kUnbounded
                : infeasible ? VariantEnd::kInfeasible
                             : VariantEnd::kOptimum;
  request.denominator = denominator;
  return "";
}
