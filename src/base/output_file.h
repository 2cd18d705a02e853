#pragma once

#include <string>
#include <string_view>

// Writes `bytes` as the whole content of the file at `path`, created if missing. A symbolic link is not
// followed and only a regular file is written: the file is opened without truncation, checked, and only
// then written over and cut to the length of the new content, so that nothing but a regular file loses
// its bytes. Any failure is the run-time error exit with the system's error number, located at
// `location`.
void WriteWholeFile(const std::string& path, std::string_view bytes, std::string_view location);
