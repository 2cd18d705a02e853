#pragma once

// The practice mode's script, practice.js, as the build embeds it, so that the page stays one file.
extern const char* const kPracticeScript;
