#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>

#include "variants/variant_request.h"

// The options of a class's variants (--variants N -o DIR and what they are to be), as CLI11 takes them;
// checked and turned into a request after parsing.
struct VariantOptions {
  int count = 0;
  std::optional<std::uint64_t> seed;
  std::string size;
  bool artificial = false, integer = false, degenerate = false, alternative = false;
  bool unbounded = false, infeasible = false;
  int cuts = 0;
  int denominator = 10;
  CLI::Option* variants = nullptr;

  void AddTo(CLI::App& app);
  bool asked() const { return variants->count() > 0; }
  // Without --variants: the first of its options given, as what is wrong, or "".
  std::string Given(const CLI::App& app) const;
  // The request that the options make, into `request` whose direction, directory and key rule are given;
  // what is wrong, or "". `chosen_seed` stands where --seed gave none.
  std::string Take(VariantRequest& request, std::uint64_t chosen_seed) const;
};
