/*
 * Writes the sheet, the key and the practice page of a class's set; the practice page is built
 * from the variants' pages read back from the same directory, so those must be written before the
 * call.
 */
#include <fstream>
#include <sstream>

#include "base/output_file.h"
#include "page/class_documents.h"

namespace {

std::string ReadFile(const std::string& path) {
  // Binary mode keeps the bytes as written, with no newline translation.
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

}  // namespace

void WriteClassPages(const ClassSet& set, const std::string& directory) {
  std::vector<std::string> pages;
  for (const ClassVariant& variant : set.variants) {
    pages.push_back(ReadFile(directory + "/" + variant.file_name + ".html"));
  }
  const std::string at = directory + "/";
  WriteWholeFile(at + "sheet.html", SheetHtml(set), "sheet file");
  WriteWholeFile(at + "key.html", KeyHtml(set), "key file");
  WriteWholeFile(at + "practice.html", PracticeHtml(set, pages), "practice file");
}
