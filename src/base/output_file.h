#pragma once

#include <string>
#include <string_view>

// Writes `bytes` as the whole content of the file at `path`: created when missing, else cut to length 0
// and written anew. A symbolic link is not followed and only a regular file is written, so that nothing
// foreign is truncated; any failure is the run-time error exit with the system's error number at
// `location`.
void WriteWholeFile(const std::string& path, std::string_view bytes, std::string_view location);
