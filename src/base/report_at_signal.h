#pragma once

#include <string>
#include <string_view>

#include "base/output_file.h"

// The report of the run, for the handled ending signals: `line` (the report's own bytes, its line end
// included) appended to the report at `path` when WriteReportAtSignal is called, on a line of its own
// (`line_end` first where the last item left a line open), and only while the file there is the one the
// run created, `identity`. The line must outlive the registration; an empty path withdraws it.
void RegisterReportAtSignal(const std::string& path, FileIdentity identity, std::string_view line,
                            std::string_view line_end);

// Async-signal-safe: appends the registered line as far as the system still takes a write, or nothing when
// none is registered; failures are ignored, as the run is ending.
void WriteReportAtSignal();
