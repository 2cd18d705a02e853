#include "variants/variant_set.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "base/output_file.h"
#include "base/run_directory.h"
#include "problem_file/lp_writer.h"
#include "variants/class_documents.h"
#include "variants/variant_maker.h"

namespace {

// What stands in the way of the set at `directory`: a file there, or a directory that holds one; or "".
std::string DirectoryInTheWay(const std::string& directory) {
  struct stat status;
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
  if (request.rows * request.variables < 81) text += ", a larger --size";
  if (request.denominator < 1000) text += ", a larger --denominator";
  if (request.cuts > 1) text += ", fewer --cuts";
  if (request.degenerate || request.alternative || request.end != VariantEnd::kOptimum)
    text += ", or another kind";
  return text;
}

std::string LpFileText(const Variant& variant, int number, const VariantRequest& request) {
  return "\\ Variant " + std::to_string(number) + " of " + std::to_string(request.count) +
         ", made by simplex --variants " + std::to_string(request.count) + " " + RequestOptions(request) +
         "\n" + LpText(variant.problem);
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// The documents beside the variants' own files, and the variants' pages gathered into the practice set.
void WriteClassDocuments(const VariantSearch& search, const VariantRequest& request) {
  std::vector<std::string> pages;
  for (std::size_t n = 0; n < search.variants.size(); ++n) {
    pages.push_back(ReadFile(request.directory + "/" + VariantFileName(static_cast<int>(n) + 1) + ".html"));
  }
  const std::string at = request.directory + "/";
  const RunDirectory directory(at + "sheet.html");
  WriteWholeFile(at + "sheet.html", SheetHtml(search.variants, request), "sheet file");
  WriteWholeFile(at + "key.html", KeyHtml(search.variants, request), "key file");
  WriteWholeFile(at + "key.csv", KeyCsv(search.variants, request), "key file");
  WriteWholeFile(at + "key.json", KeyJson(search.variants, request), "key file");
  WriteWholeFile(at + "practice.html", PracticeHtml(pages, request), "practice file");
}

}  // namespace

VariantSetEnd WriteVariantSet(const VariantRequest& request, const SolveVariantFile& solve) {
  if (std::string wrong = DirectoryInTheWay(request.directory); !wrong.empty()) return {true, 0, wrong};
  const VariantSearch search = FindVariants(request);
  const int found = static_cast<int>(search.variants.size());
  if (found < request.count) {
    return {true, 0,
            "found " + std::to_string(found) + " of " + std::to_string(request.count) +
                " variants of this kind (" + std::to_string(search.tries) + " candidates tried, the last " +
                std::to_string(kTriesInARow) + " without a new one): " + WhatToLoosen(request)};
  }
  if (::mkdir(request.directory.c_str(), 0777) != 0 && errno != EEXIST) {
    return {true, 0, "-o " + request.directory + ": " + std::strerror(errno)};
  }
  {
    const RunDirectory directory(request.directory + "/sheet.html");
    for (int number = 1; number <= found; ++number) {
      WriteWholeFile(request.directory + "/" + VariantFileName(number) + ".lp",
                     LpFileText(search.variants[static_cast<std::size_t>(number) - 1], number, request),
                     "variant file");
    }
  }
  for (int number = 1; number <= found; ++number) {
    const int status = solve(request.directory + "/" + VariantFileName(number) + ".lp");
    if (status != 0) return {false, status, ""};
  }
  WriteClassDocuments(search, request);
  return {false, 0,
          std::to_string(found) + " variants in " + request.directory + " (" + std::to_string(search.tries) +
              " candidates tried), seed " + std::to_string(request.seed) +
              " (the same set again: simplex --variants " + std::to_string(request.count) + " -o DIR " +
              RequestOptions(request) + ")"};
}
