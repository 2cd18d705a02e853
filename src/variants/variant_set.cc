/*
 * Makes a class's set in one pass: the directory is checked, the variants are found, and only then
 * is anything written. The problem files come first because solve reads them by path; the class's
 * pages and keys come last, once every solve has returned 0. File names and the numbers shown in
 * the documents both count from 1 in the order of the search, which ties a key's entry to its
 * file.
 */
#include "variants/variant_set.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "base/output_file.h"
#include "base/run_directory.h"
#include "problem_file/lp_writer.h"
#include "variants/answer_key.h"
#include "variants/variant_maker.h"

namespace {

// What stands in the way of the set at `directory`: a file there, or a directory that holds one; or "".
std::string DirectoryInTheWay(const std::string& directory) {
  struct stat status;
  // lstat does not follow a symbolic link, so a link is refused even when it leads to an empty
  // directory. A path that cannot be examined counts as free here; if it cannot be created either,
  // mkdir reports why.
  if (::lstat(directory.c_str(), &status) != 0) return "";
  if (!S_ISDIR(status.st_mode)) return "-o " + directory + " is not a directory";
  DIR* listing = ::opendir(directory.c_str());
  if (listing == nullptr) return "-o " + directory + ": " + std::strerror(errno);
  bool empty = true;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") empty = false;
  }
  ::closedir(listing);
  return empty ? "" : "-o " + directory + " is not empty: the variants go into a new or empty directory";
}

// What the request could loosen when too few variants were found.
std::string WhatToLoosen(const VariantRequest& request) {
  std::string text = "ask for fewer variants";
  // 81 is 9 rows by 9 variables, the greatest size, beyond which there is nothing larger to
  // suggest.
  if (request.rows * request.variables < 81) text += ", a larger --size";
  if (request.denominator < 1000) text += ", a larger --denominator";
  // An integer problem has at least one cutting row anyway, so only a demand for two or more can
  // be loosened.
  if (request.cuts > 1) text += ", fewer --cuts";
  if (request.degenerate || request.alternative || request.end != VariantEnd::kOptimum)
    text += ", or another kind";
  return text;
}

std::string LpFileText(const Variant& variant, int number, const VariantRequest& request) {
  // A backslash opens a comment in the LP format, so the heading leaves the problem below it
  // unchanged.
  return "\\ Variant " + std::to_string(number) + " of " + std::to_string(request.count) +
         ", made by simplex --variants " + std::to_string(request.count) + " " + RequestOptions(request) +
         "\n" + LpText(variant.problem);
}

// "variant-07": the name of variant `number`'s files, without their extensions.
std::string VariantFileName(int number) {
  // Two digits are enough for kMaxVariants and keep the names in number order when sorted: 7 gives
  // variant-07, 12 gives variant-12.
  return std::string("variant-") + (number < 10 ? "0" : "") + std::to_string(number);
}

ClassVariant ClassVariantOf(const Variant& variant, int number) {
  const VariantRun& run = variant.run;
  ClassVariant shown;
  shown.number = number;
  shown.file_name = VariantFileName(number);
  shown.problem = variant.problem;
  // Any outcome but the first two is shown as infeasible, so an outcome newly let through by the
  // search needs a case here.
  shown.outcome = run.outcome == MethodOutcome::kSolved     ? VariantOutcome::kOptimum
                  : run.outcome == MethodOutcome::kNoKeyRow ? VariantOutcome::kUnbounded
                                                            : VariantOutcome::kInfeasible;
  shown.value = run.value;
  shown.x = run.x;
  shown.tables = run.tables;
  shown.cuts = run.cuts;
  shown.pivots = run.pivots;
  return shown;
}

ClassSet ClassSetOf(const VariantSearch& search, const VariantRequest& request) {
  ClassSet set{{}, request.rows, request.variables, request.seed, RequestOptions(request)};
  for (std::size_t n = 0; n < search.variants.size(); ++n) {
    set.variants.push_back(ClassVariantOf(search.variants[n], static_cast<int>(n) + 1));
  }
  return set;
}

// The documents beside the variants' own files: the pages, then the key for a script.
void WriteClassDocuments(const ClassSet& set, const std::string& directory,
                         const ClassPagesWriter& write_pages) {
  const RunDirectory opened(directory + "/sheet.html");
  write_pages(set, directory);
  WriteWholeFile(directory + "/key.csv", KeyCsv(set), "key file");
  WriteWholeFile(directory + "/key.json", KeyJson(set), "key file");
}

}  // namespace

VariantSetEnd WriteVariantSet(const VariantRequest& request, const ClassPagesWriter& write_pages,
                              const SolveVariantFile& solve) {
  // Checked before the search, so that a directory that cannot be used is refused without the work
  // of finding variants.
  if (std::string wrong = DirectoryInTheWay(request.directory); !wrong.empty()) return {true, 0, wrong};
  const VariantSearch search = FindVariants(request);
  const int found = static_cast<int>(search.variants.size());
  if (found < request.count) {
    return {true, 0,
            "found " + std::to_string(found) + " of " + std::to_string(request.count) +
                " variants of this kind (" + std::to_string(search.tries) + " candidates tried, the last " +
                std::to_string(kTriesInARow) + " without a new one): " + WhatToLoosen(request)};
  }
  // A directory that already exists is accepted, since the check above found it empty.
  if (::mkdir(request.directory.c_str(), 0777) != 0 && errno != EEXIST) {
    return {true, 0, "-o " + request.directory + ": " + std::strerror(errno)};
  }
  {
    // The block ends this object's life before the first solve; WriteClassDocuments makes its own
    // afterwards.
    const RunDirectory directory(request.directory + "/sheet.html");
    for (int number = 1; number <= found; ++number) {
      WriteWholeFile(request.directory + "/" + VariantFileName(number) + ".lp",
                     LpFileText(search.variants[static_cast<std::size_t>(number) - 1], number, request),
                     "variant file");
    }
  }
  for (int number = 1; number <= found; ++number) {
    // The first failure ends the set: its status is passed on, the files written so far stay, and
    // the class's documents are not made.
    const int status = solve(request.directory + "/" + VariantFileName(number) + ".lp");
    if (status != 0) return {false, status, ""};
  }
  WriteClassDocuments(ClassSetOf(search, request), request.directory, write_pages);
  // DIR stands in the command literally: the directory just filled would be refused for a second
  // run.
  return {false, 0,
          std::to_string(found) + " variants in " + request.directory + " (" + std::to_string(search.tries) +
              " candidates tried), seed " + std::to_string(request.seed) +
              " (the same set again: simplex --variants " + std::to_string(request.count) + " -o DIR " +
              RequestOptions(request) + ")"};
}
