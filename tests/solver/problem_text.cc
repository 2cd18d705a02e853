/*
 * Turns a one-line text such as "int max: 7 -2; 5 1 <= 17" into a LinearProblem and back, so tests
 * can state problems briefly and print them on failure. The head before the colon gives the
 * direction and integrality, and each later part between semicolons is one row. Malformed text
 * throws std::invalid_argument. A parsed problem is then copied either into a TypedProblem or
 * straight into a ProblemState, both of which count rows and columns from 1.
 */
#include "problem_text.h"

#include <cstdio>
#include <sstream>
#include <stdexcept>

#include "model/canonical_form.h"

namespace {

// Empty text gives no parts, and a separator at the very end adds no empty last part, so a closing
// semicolon in a problem is harmless.
std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in{std::string(text)};
  while (std::getline(in, part, separator)) parts.push_back(part);
  return parts;
}

std::vector<double> Numbers(const std::string& text) {
  std::istringstream in(text);
  std::vector<double> numbers;
  // Reading stops at the first thing that is not a number. Only a stop at the end of the text is
  // accepted: "1 x" throws, while blank text gives an empty list.
  double number;
  while (in >> number) numbers.push_back(number);
  if (!in.eof()) throw std::invalid_argument("not a number in: " + text);
  return numbers;
}

LinearProblem::Row ParseRow(const std::string& text) {
  // The bare "=" must come last: tried first, it would match inside "<=" and leave "1 1 <" as the
  // coefficients, which Numbers rejects.
  for (const char* sign : {"<=", ">=", "="}) {
    const std::size_t at = text.find(sign);
    if (at == std::string::npos) continue;
    const std::vector<double> free_term = Numbers(text.substr(at + std::string(sign).size()));
    if (free_term.size() != 1) throw std::invalid_argument("one free term expected in: " + text);
    return {Numbers(text.substr(0, at)), sign, free_term[0]};
  }
  throw std::invalid_argument("no relation sign in: " + text);
}

// Twelve significant digits print 0.1 as 0.1, but a value that needs more digits does not read
// back exactly.
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.12g", value);
  return text;
}

}  // namespace

LinearProblem ParseProblem(std::string_view text) {
  const std::vector<std::string> parts = Split(text, ';');
  if (parts.empty()) throw std::invalid_argument("empty problem");
  const std::string& head = parts[0];
  const std::size_t colon = head.find(':');
  if (colon == std::string::npos) throw std::invalid_argument("no direction in: " + head);
  LinearProblem problem;
  problem.integer = head.find("int ") != std::string::npos;
  problem.maximum = head.find("max") != std::string::npos;
  if (!problem.maximum && head.find("min") == std::string::npos) throw std::invalid_argument("no max/min");
  problem.objective = Numbers(head.substr(colon + 1));
  for (std::size_t n = 1; n < parts.size(); ++n) {
    problem.rows.push_back(ParseRow(parts[n]));
    // The copying functions below index each row by the objective's length, so a shorter row would
    // be read past its end.
    if (problem.rows.back().coefficients.size() != problem.objective.size()) {
      throw std::invalid_argument("row length differs from the objective's in: " + parts[n]);
    }
  }
  return problem;
}

std::string ProblemText(const LinearProblem& problem) {
  std::string text = std::string(problem.integer ? "int " : "") + (problem.maximum ? "max:" : "min:");
  for (double c : problem.objective) text += " " + Number(c);
  for (const LinearProblem::Row& row : problem.rows) {
    text += ";";
    for (double a : row.coefficients) text += " " + Number(a);
    text += " " + row.sign + " " + Number(row.free_term);
  }
  return text;
}

TypedProblem Typed(const LinearProblem& problem) {
  TypedProblem typed;
  typed.rows = static_cast<int>(problem.rows.size());
  typed.variables = static_cast<int>(problem.objective.size());
  typed.maximum = problem.maximum;
  typed.integer = problem.integer;
  for (int i = 1; i <= typed.rows; ++i) {
    const LinearProblem::Row& row = problem.rows[static_cast<std::size_t>(i - 1)];
    for (int j = 1; j <= typed.variables; ++j) typed.row[i].coefficients[j] = row.coefficients[j - 1];
    // The sign is dereferenced unchecked, so a LinearProblem built by hand must use one of the
    // signs ParseRow yields.
    typed.row[i].sign = *SignFromText(row.sign);
    typed.row[i].free_term = row.free_term;
  }
  for (int j = 1; j <= typed.variables; ++j) typed.objective[j] = problem.objective[j - 1];
  return typed;
}

ProblemState EnteredProblem(const LinearProblem& problem) {
  ProblemState state;
  state.NRows = static_cast<std::int16_t>(problem.rows.size());
  state.NCols = static_cast<std::int16_t>(problem.objective.size());
  state.Kind = problem.maximum ? 1 : 2;
  state.IntAnswer = problem.integer ? "Y" : "N";
  SetUpSolve(state);
  for (int i = 1; i <= state.NRows; ++i) {
    const LinearProblem::Row& row = problem.rows[i - 1];
    // The coefficients go into TabNext and the free terms into RowAux, not into Tab and B.
    for (int j = 1; j <= state.NCols; ++j) state.TabNext[i][j] = row.coefficients[j - 1];
    state.RowSign[i] = row.sign;
    state.RowAux[i] = row.free_term;
  }
  for (int j = 1; j <= state.NCols; ++j) state.C(j) = problem.objective[j - 1];
  return state;
}

ProblemState EnteredProblem(std::string_view text) {
  return EnteredProblem(ParseProblem(text));
}
