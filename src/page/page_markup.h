#pragma once

#include <gmpxx.h>

#include <array>
#include <string>
#include <string_view>

#include "model/real.h"
#include "model/typed_problem.h"

// The pieces of markup every section of the page writes its numbers and notation with.

// A number in a sentence: the fraction, with the report's decimal on hover and for the switch.
std::string Number(const mpq_class& value);
void AppendNumber(std::string& out, const mpq_class& value);
// A number as an operand in a formula, a negative one or a fraction in parentheses, so that the formula
// reads one way only: "(−4)·(1/2) / (1/2)", not "−4·1/2 / 1/2".
std::string Operand(const mpq_class& value);
// The same for an index value v + m·M.
std::string NumberBigM(const mpq_class& m, const mpq_class& v);
// coefficient × name as a term of a sum with the coefficient as such a number: "3/4·x₃", " − 2X₁"; `first`
// omits the " + ". Returns "" for a coefficient 0.
std::string NumberTerm(const mpq_class& coefficient, std::string_view name, bool first);

// A table cell of a number: the fraction, and the report's decimal in its title, which shows on hover and,
// by the switch, in place of the fraction.
void AppendNumberCell(std::string& html, const mpq_class& value, std::string_view classes);
// The same for an index value v + m·M.
void AppendBigMCell(std::string& html, const mpq_class& m, const mpq_class& v, std::string_view classes);

// A table cell of markup, with its classes and title where given.
std::string Cell(const std::string& content, const std::string& classes, const std::string& title);

// A cost of the table: the number, or ±M for an artificial variable.
std::string CostText(bool artificial, const mpq_class& cost);
// The same as markup, the number as a Number.
std::string CostMarkup(bool artificial, const mpq_class& cost);

// ≤, ≥ or =.
std::string SignSymbol(RelationSign sign);
// left (sign) right holds.
bool Holds(RelationSign sign, const mpq_class& left, const mpq_class& right);

std::string TypedName(int j);

// Σ coefficient_j·Xj in ordinary notation, "0" for none.
std::string TypedSum(const std::array<Real, kMaxTypedCount + 1>& coefficients, int variables);

// A sentence of the method as the report writes it, marked as its quotation.
std::string Verdict(std::string_view sentence);
