#pragma once

#include <string>
#include <vector>

#include "model/class_set.h"

// The pages of a class's set beside the variants' own files: each a complete, self-contained file in the
// style of the variants' pages.

// The problems to hand out, "Вариант N" with a line for the student's name over the problem as the page's
// "Задача" writes it; no answer and no table. On A4, two or three variants to a page, none split.
std::string SheetHtml(const ClassSet& set);

// The answer key on A4: each variant's outcome, F and every X exactly, the tables and cuts, and the key
// column and row of each pivot.
std::string KeyHtml(const ClassSet& set);

// Every variant's page in one page, its practice mode on: the student works one, then "Следующий
// вариант" (and back); each keeps its own score. `pages` the variants' pages as written, in order.
std::string PracticeHtml(const ClassSet& set, const std::vector<std::string>& pages);

// sheet.html, key.html and practice.html in `directory`, beside the variants' pages written there.
void WriteClassPages(const ClassSet& set, const std::string& directory);
