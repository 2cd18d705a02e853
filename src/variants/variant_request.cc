/*
 * Writes a request back as the options that ask for it, so that a set's files and messages can
 * tell how to make it again. The count and the directory are not part of the text.
 */
#include "variants/variant_request.h"

std::string RequestOptions(const VariantRequest& request) {
  std::string text = "--seed " + std::to_string(request.seed) + " --size " + std::to_string(request.rows) +
                     "x" + std::to_string(request.variables) + (request.maximum ? " --max" : " --min");
  if (request.artificial) text += " --artificial";
  if (request.integer) text += " --integer";
  if (request.cuts > 0) text += " --cuts " + std::to_string(request.cuts);
  if (request.degenerate) text += " --degenerate";
  if (request.alternative) text += " --alternative";
  // An optimum is the default end, so it adds no option.
  if (request.end == VariantEnd::kUnbounded) text += " --unbounded";
  if (request.end == VariantEnd::kInfeasible) text += " --infeasible";
  text += " --denominator " + std::to_string(request.denominator);
  if (request.rule == KeyRule::kDantzig) text += " --rule dantzig";
  return text;
}
