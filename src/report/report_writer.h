#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/real.h"
#include "report/outcome_text.h"

// Where the report goes, one item at a time. The entry point owns the writer and passes it down to every
// step that reports; the program writes the file (ReportFile), tests, the fuzzer and the benchmark keep the
// report in memory (MemoryReport). Texts are given as UTF-8 and written in code page 866; lines end with
// CR LF. Every writer also keeps the answer as the report states it (its outcome text), which the program
// shows when the method has ended.

enum ItemKind : std::int16_t {
  kLineEnd = 0,   // CR LF
  kNumber = 1,    // the value, then two spaces; text " " selects the whole-number format
  kText = 2,      // the text
  kTextLine = 3,  // the text, then CR LF
};

class ReportWriter {
 public:
  virtual ~ReportWriter() = default;

  // Checks, before the dialogue, that the report can be created and written, leaving an earlier one as
  // it is (a missing one may be created empty): a run that ends before the method keeps the last report.
  virtual void CheckReport() {}

  // Creates the report empty, or cuts an existing one to length 0: when the method starts.
  void CreateReport();

  // Appends one item. A kind outside 0..3 writes nothing, but it is still an item (the file is still
  // opened and closed).
  void WriteReport(const Real& value, std::string_view text, std::int16_t kind);

  // The items the table and sentence writers are made of.
  void WriteNumber(const Real& value) { WriteReport(value, "", kNumber); }
  void WriteWholeNumber(const Real& value) { WriteReport(value, " ", kNumber); }
  void WriteText(std::string_view text) { WriteReport(NoValue(), text, kText); }
  void WriteTextLine(std::string_view text) { WriteReport(NoValue(), text, kTextLine); }
  void WriteLineEnd() { WriteReport(NoValue(), "", kLineEnd); }

  // From here on the items are held and go to the report together at the next Flush, in one append: a
  // node of branch and bound writes thousands of items, each of which would otherwise be one opening of
  // the file. A run that ends while items are held loses them (at most one node's), as it would lose an
  // item being written.
  void Hold();
  // The items held go to the report in one append; with `go_on` false, the next ones go item by item again.
  void Flush(bool go_on);

  // The sentence that opens the method's outcome follows: the outcome text starts anew from it.
  void BeginOutcome() { outcome_.Begin(); }
  // The verdict written since was not the outcome (a cutting row goes on from it): nothing is kept until
  // the next outcome begins.
  void DropOutcome() { outcome_.Clear(); }
  const OutcomeText& outcome() const { return outcome_; }
  // A text item (kText or kTextLine) after the outcome that the outcome text leaves out: what the program
  // adds to the report's own answer once the method has ended.
  void WriteAfterOutcome(std::string_view text, std::int16_t kind);

 protected:
  // A run's report starts afresh: what an earlier run left is not kept.
  virtual void MakeEmpty() = 0;
  // The bytes of one whole item (code page 866, CR LF), appended to the report.
  virtual void AppendItem(std::string_view bytes) = 0;

 private:
  // The Value of an item that writes no number.
  static const Real& NoValue() {
    static const Real zero;
    return zero;
  }

  OutcomeText outcome_;
  bool holding_ = false;
  std::string held_;
};
