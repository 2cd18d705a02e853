#include "page_run.h"

#include <cerrno>
#include <regex>

#include "page/page_report.h"
#include "report/listing_report.h"
#include "report/report_pair.h"
#include "report/report_writer.h"
#include "simplex/simplex_loop.h"

namespace {

// The listing in memory, until a disk is full: the item after the first `items` fails as a file's write
// would.
class FillingReport final : public ReportWriter {
 public:
  explicit FillingReport(int items) : room_(items) {}
  const std::string& bytes() const { return bytes_; }

 protected:
  void MakeEmpty() override { bytes_.clear(); }
  void AppendItem(std::string_view item) override {
    if (room_-- == 0) RaiseRuntimeError(ENOSPC, "report file");
    bytes_ += item;
  }

 private:
  int room_;
  std::string bytes_;
};

}  // namespace

// The problem typed, loaded, and solved with both reports; `page_path` is where the page would go. The
// listing takes `listing_items` items at the most.
PageRun RunWithPage(const TypedProblem& problem, const std::string& page_path, int listing_items,
                    const IntegerSearch& search) {
  PageRun run;
  const TypedProblem& typed = problem;
  LoadTypedProblem(typed, *run.state);
  FillingReport memory(listing_items);
  memory.CreateReport();
  ListingReport listing(memory);
  PageReport page(page_path);
  page.Begin(typed);
  ReportPair reports(page, listing);
  try {
    run.outcome = SolveEnteredProblem(*run.state, reports, {}, KeyRule::kUsual, search);
  } catch (const RunEnd& end) {
    run.end = end;
    page.Stopped(end);
  }
  run.listing = memory.bytes();
  run.page = page.Html();
  return run;
}

int Count(const std::string& text, const std::string& what) {
  int count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

// The header line of a table opens with C and Б (Б is 0x81 in code page 866).
int ListingTables(const std::string& listing) {
  return Count(listing, "     C      \x81        H");
}

std::string Text(const std::string& page) {
  return std::regex_replace(page, std::regex("<[^>]*>"), "");
}
