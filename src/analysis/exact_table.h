#pragma once

#include <gmpxx.h>

#include <string>
#include <utility>
#include <vector>

#include "model/problem_state.h"

// A simplex table in unbounded exact numbers, from 0 (entry[row][column]), kept after the state has moved
// on: the first table for the dual values and the ranges, the last for a second optimum.
struct ExactTable {
  bool maximum = true;   // the direction the table is solved in
  bool negated = false;  // a maximum solved as the minimum of −F
  std::vector<std::string> columns;
  std::vector<bool> artificial_column;
  std::vector<mpq_class> cost;
  std::vector<std::string> basis;
  std::vector<mpq_class> basic_cost;
  std::vector<bool> artificial_basic;
  std::vector<mpq_class> free_term;
  std::vector<std::vector<mpq_class>> entry;
  // The index row, once the method has computed it.
  bool has_index = false;
  mpq_class value, value_m;
  std::vector<mpq_class> delta, delta_m;
};

// The table of `state` written into `table`, whose room is reused; its index row not yet.
void FillExactTable(const ProblemState& state, ExactTable& table);
ExactTable TakeExactTable(const ProblemState& state);

// The value of X1..Xn in the table of `state`: B of the row where Xj is basic, else 0; index 0 unused.
std::vector<mpq_class> TypedValues(const ProblemState& state, int variables);

// A variable of the tables written in the typed variables: constant + Σ coefficient[j]·Xj.
using TypedForm = std::vector<mpq_class>;
using TypedForms = std::vector<std::pair<std::string, TypedForm>>;

// The slack variables of the first table, each written in the typed variables from its row.
TypedForms SlackForms(const ProblemState& first_table, int variables);
