#pragma once

#include <string>
#include <vector>

#include "variants/variant_maker.h"

// The documents of a class's set beside the variants' own files: each a complete, self-contained file.

// The problems to hand out, "Вариант N" with a line for the student's name over the problem as the page's
// "Задача" writes it; no answer and no table. On A4, two or three variants to a page, none split.
std::string SheetHtml(const std::vector<Variant>& variants, const VariantRequest& request);

// The answer key on A4: each variant's outcome, F and every X exactly, the tables and cuts, and the key
// column and row of each pivot.
std::string KeyHtml(const std::vector<Variant>& variants, const VariantRequest& request);
// The same for a script: "variant,outcome,F,X1,...,XC,tables,cuts" and a line per variant, exact p/q.
std::string KeyCsv(const std::vector<Variant>& variants, const VariantRequest& request);
// The same as JSON, each number exact ("7/2") with its decimal beside (3.5), and the pivots.
std::string KeyJson(const std::vector<Variant>& variants, const VariantRequest& request);

// Every variant's page in one page, its practice mode on: the student works one, then "Следующий
// вариант" (and back); each keeps its own score. `pages` the variants' pages as written, in order.
std::string PracticeHtml(const std::vector<std::string>& pages, const VariantRequest& request);

// "variant-07": the name of variant `number`'s files, without their extensions.
std::string VariantFileName(int number);
