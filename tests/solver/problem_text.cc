#include "problem_text.h"

#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace {

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in{std::string(text)};
  while (std::getline(in, part, separator)) parts.push_back(part);
  return parts;
}

std::vector<Real> Numbers(const std::string& text) {
  std::istringstream in(text);
  std::vector<Real> numbers;
  std::string token;
  while (in >> token) {
    const std::optional<Real> number = RealFromDecimal(token);
    if (!number) throw std::invalid_argument("not a number in: " + text);
    numbers.push_back(*number);
  }
  return numbers;
}

void CheckCount(std::size_t count, const std::string& text) {
  if (count > static_cast<std::size_t>(kMaxTypedCount)) throw std::invalid_argument("too many in: " + text);
}

TypedRow ParseRow(const std::string& text, int variables) {
  for (const char* sign : {"<=", ">=", "="}) {
    const std::size_t at = text.find(sign);
    if (at == std::string::npos) continue;
    const std::vector<Real> free_term = Numbers(text.substr(at + std::string(sign).size()));
    if (free_term.size() != 1) throw std::invalid_argument("one free term expected in: " + text);
    const std::vector<Real> coefficients = Numbers(text.substr(0, at));
    if (coefficients.size() != static_cast<std::size_t>(variables)) {
      throw std::invalid_argument("row length differs from the objective's in: " + text);
    }
    TypedRow row;
    for (int j = 1; j <= variables; ++j) row.coefficients[j] = coefficients[j - 1];
    row.sign = *SignFromText(sign);
    row.free_term = free_term[0];
    return row;
  }
  throw std::invalid_argument("no relation sign in: " + text);
}

std::string Number(const Real& value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.12g", value.ToDouble());
  return text;
}

}  // namespace

TypedProblem ParseProblem(std::string_view text) {
  const std::vector<std::string> parts = Split(text, ';');
  if (parts.empty()) throw std::invalid_argument("empty problem");
  const std::string& head = parts[0];
  const std::size_t colon = head.find(':');
  if (colon == std::string::npos) throw std::invalid_argument("no direction in: " + head);
  TypedProblem problem;
  problem.integer = head.find("int ") != std::string::npos;
  problem.maximum = head.find("max") != std::string::npos;
  if (!problem.maximum && head.find("min") == std::string::npos) throw std::invalid_argument("no max/min");
  const std::vector<Real> objective = Numbers(head.substr(colon + 1));
  CheckCount(objective.size(), head);
  CheckCount(parts.size() - 1, std::string(text));
  problem.variables = static_cast<int>(objective.size());
  for (int j = 1; j <= problem.variables; ++j) problem.objective[j] = objective[j - 1];
  problem.rows = static_cast<int>(parts.size()) - 1;
  for (int i = 1; i <= problem.rows; ++i) problem.row[i] = ParseRow(parts[i], problem.variables);
  return problem;
}

std::string ProblemText(const TypedProblem& problem) {
  std::string text = std::string(problem.integer ? "int " : "") + (problem.maximum ? "max:" : "min:");
  for (int j = 1; j <= problem.variables; ++j) text += " " + Number(problem.objective[j]);
  for (int i = 1; i <= problem.rows; ++i) {
    const TypedRow& row = problem.row[i];
    text += ";";
    for (int j = 1; j <= problem.variables; ++j) text += " " + Number(row.coefficients[j]);
    text += " " + std::string(SignText(row.sign)) + " " + Number(row.free_term);
  }
  return text;
}

ProblemState EnteredProblem(const TypedProblem& problem) {
  ProblemState state;
  LoadTypedProblem(problem, state);
  return state;
}

ProblemState EnteredProblem(std::string_view text) {
  return EnteredProblem(ParseProblem(text));
}
