#pragma once

#include <string>

#include "model/typed_problem.h"

// The typed problem in the CPLEX LP format, with a problem file's own names where each is a plain name
// (letters, digits, underscores) and otherwise the report's: the variables X1, X2, ..., the rows R1,
// R2, ...; the objective is "obj". Every number is its DecimalText, so that a typed 0.1 stays 0.1. Every
// variable stands in the objective, in order, a zero coefficient included, so that reading the file back
// gives the same variables in the same order (a reader numbers them as they first appear). The format
// cannot state a problem without rows or without variables: the file then holds a comment that says so.
std::string LpText(const TypedProblem& problem);

// LpText written as the whole file at `path` (WriteWholeFile: the run-time error exit on a failure).
void WriteProblemFile(const std::string& path, const TypedProblem& problem);
