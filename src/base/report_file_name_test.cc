#include "base/report_file_name.h"

#include <gtest/gtest.h>

namespace {

TEST(BesideReport, TheReportsNameWithTheExtensionInPlaceOfItsOwn) {
  const struct {
    const char* report;
    const char* extension;
    const char* beside;
  } cases[] = {
      {"FileOut.lst", ".html", "FileOut.html"},
      {"FileOut.lst", ".lp", "FileOut.lp"},
      {"out/p1.lst", ".html", "out/p1.html"},
      {"report.txt", ".html", "report.html"},
      {"r", ".lp", "r.lp"},
      {"a.b/report", ".html", "a.b/report.html"},  // the dot of a folder is no extension
      {".hidden", ".html", ".hidden.html"},        // nor that of a name's beginning
      {"page.html", ".html", "page.html"},         // the report's own path: the caller refuses it
  };
  for (const auto& c : cases) EXPECT_EQ(BesideReport(c.report, c.extension), c.beside) << c.report;
  EXPECT_EQ(PageFileName("class/p2.lst"), "class/p2.html");
}

}  // namespace
