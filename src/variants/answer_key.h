#pragma once

#include <string>

#include "model/class_set.h"

// The answer key for a script, beside the page of it for a person.

// "variant,outcome,F,X1,...,XC,tables,cuts" and a line per variant, exact p/q.
std::string KeyCsv(const ClassSet& set);
// The same as JSON, each number exact ("7/2") with its decimal beside (3.5), and the pivots.
std::string KeyJson(const ClassSet& set);
