#pragma once

// The report's file name, in the current directory: fixed, and named on the wait screen too.
inline constexpr const char* kReportFileName = "FileOut.lst";
