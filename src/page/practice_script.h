#pragma once

#include <string_view>

// The practice mode's script, practice.js, as the build embeds it, so that the page stays one file.
extern const std::string_view kPracticeScript;
