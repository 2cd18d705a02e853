#pragma once

#include <functional>
#include <string>

#include "model/class_set.h"
#include "variants/variant_request.h"

// How the writing of a set ended: refused before anything was written (the line says why), a variant's
// run that failed (its exit status, its own lines already said), or written (the line says where, and
// the command that makes the set again).
struct VariantSetEnd {
  bool refused = false;
  int status = 0;
  std::string line;
};

// Solves the problem file at the path into its report, kept problem and page beside it, as the program's
// run of that one file does; its exit status.
using SolveVariantFile = std::function<int(const std::string& problem_path)>;

// Writes the set's pages into the directory, beside the variants' own pages: the sheet, the key for a
// person and the practice set.
using ClassPagesWriter = std::function<void(const ClassSet& set, const std::string& directory)>;

// A class's set in the request's directory: the variants found first (a directory that holds anything,
// or too few variants found, is refused with nothing written), then the directory created with
// variant-NN.lp, each solved by `solve` into its .lst, .lp and .html, the set's pages by `write_pages`,
// and the key for a script (.csv, .json).
VariantSetEnd WriteVariantSet(const VariantRequest& request, const ClassPagesWriter& write_pages,
                              const SolveVariantFile& solve);
