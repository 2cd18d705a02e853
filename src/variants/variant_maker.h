#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/typed_problem.h"
#include "variants/variant_request.h"
#include "variants/variant_watch.h"

// A variant: the problem as a teacher would type it, and what the method's own run of it showed.
struct Variant {
  TypedProblem problem;
  VariantRun run;
};

// The variants found for a request, in the order found, and the candidates tried for them.
struct VariantSearch {
  std::vector<Variant> variants;
  long tries = 0;
};

// The search gives up after this many candidates in a row without a new variant.
inline constexpr long kTriesInARow = 20000;

// The variants of `request`, made from its seed: candidates of typed numbers, each kept when the method's
// run of it has the kind asked for and readable tables, and when it is no problem kept before up to the
// order of its rows. Fewer than asked when kTriesInARow candidates in a row gave none.
VariantSearch FindVariants(const VariantRequest& request);

// The method's run of `problem` under the request's key rule, watched; nothing when the run broke a
// promise of its numbers on the way.
std::optional<VariantRun> WatchedRun(const TypedProblem& problem, const VariantRequest& request);

// The run has the kind the request asks for: its end, its pivots, cuts, degeneracy and optimum.
bool HasKind(const VariantRun& run, const VariantRequest& request);
