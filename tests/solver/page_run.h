#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/run_end.h"
#include "model/integer_method.h"
#include "model/problem_state.h"
#include "model/typed_problem.h"
#include "simplex/method_outcome.h"

// A whole run with the page beside the listing, for the page's tests.
struct PageRun {
  std::optional<MethodOutcome> outcome;
  std::optional<RunEnd> end;
  std::string listing;
  std::string page;
  std::unique_ptr<ProblemState> state = std::make_unique<ProblemState>();
};

// The problem typed, loaded, and solved with both reports; `page_path` is where the page would go. The
// listing takes `listing_items` items at the most (then fails as a full disk would).
PageRun RunWithPage(const TypedProblem& problem, const std::string& page_path = "FileOut.html",
                    int listing_items = -1, const IntegerSearch& search = {});

int Count(const std::string& text, const std::string& what);

// The listing's tables, by their header lines.
int ListingTables(const std::string& listing);

// The page's text without its markup, as a reader sees it.
std::string Text(const std::string& page);
