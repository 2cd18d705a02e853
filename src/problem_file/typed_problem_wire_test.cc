// The typed problem through the pipe's bytes: every field comes back exactly, and bytes that are not a
// whole problem are no problem.

#include "problem_file/typed_problem_wire.h"

#include <gtest/gtest.h>

namespace {

// mpq_class does not reduce a numerator and denominator given to it, and GMP's comparisons expect
// lowest terms. The sample needs this: for i = 1 and j = 2 it asks for 8/8, which becomes 1.
Real Fraction(int numerator, int denominator) {
  mpq_class q(numerator, denominator);
  q.canonicalize();
  return Real(q);
}

// Fills the fields with values that differ by index where it can, so that a field skipped, swapped
// or carried in another order shows up as a difference.
TypedProblem Sample() {
  TypedProblem p;
  p.rows = 9;
  p.variables = 9;
  p.maximum = false;
  p.integer = true;
  for (int i = 1; i <= 9; ++i) {
    for (int j = 1; j <= 9; ++j) p.row[i].coefficients[j] = Fraction(i * 10 - j, j + 6);
    // The remainder runs through 0, 1 and 2, so the rows carry three different signs.
    p.row[i].sign = static_cast<RelationSign>(i % 3);
    // The numerator is far beyond 64 bits, so a path through an integer or a double would lose
    // digits.
    p.row[i].free_term = Real(mpq_class("-123456789012345678901234567891/7"));
  }
  for (int j = 1; j <= 9; ++j) p.objective[j] = Fraction(-j, 3);
  // The last name holds a line end and a colon, the wire's own separators; they must come back as
  // plain bytes because the length says where the text stops.
  for (int j = 1; j <= 9; ++j) p.variable_name[j] = "x_" + std::to_string(j) + (j == 9 ? "\n:" : "");
  for (int i = 1; i <= 9; ++i) p.row_name[i] = i == 9 ? "upper bound of x_1" : "row" + std::to_string(i);
  // The three variables cover a negative column, a fixed variable with a list of coefficients, and
  // a shift with an empty list.
  p.file_variables = {{"free", Real(), 1, 2},
                      {"fixed", Fraction(7, 3), 0, 0, {Real(), Fraction(-2, 5), Real(), Real(4)}},
                      {"shifted", Fraction(-1, 2), 3, 0}};
  p.objective_constant = Fraction(-5, 4);
  p.read_as = "fixed MPS";
  p.continuous[2] = p.continuous[9] = true;
  return p;
}

// The text goes ahead of the problem, so a reader must carry a text before it calls
// TakeTypedProblem.
std::string Encoded(const TypedProblem& problem, const std::string& text = "display output\n") {
  WireWriter wire;
  wire.Carry(text);
  CarryTypedProblem(wire, problem);
  return wire.bytes();
}

TEST(TypedProblemWire, EveryFieldComesBackExactly) {
  const TypedProblem sent = Sample();
  // The size 6 is given because the text holds a null byte; built from the literal alone, the
  // string would stop after 4 characters.
  const std::string bytes = Encoded(sent, std::string("a:b\n\0c", 6));
  WireReader wire(bytes);
  std::string text;
  wire.Carry(text);
  const std::optional<TypedProblem> received = TakeTypedProblem(wire);
  ASSERT_TRUE(received);
  EXPECT_TRUE(wire.Complete());
  EXPECT_EQ(text, std::string("a:b\n\0c", 6));
  EXPECT_EQ(*received, sent);
  // What equality leaves out crosses too: the file's names, its variables' rewrites (with a fixed one's
  // coefficients) and the constant.
  EXPECT_EQ(received->continuous, sent.continuous);
  EXPECT_EQ(received->variable_name, sent.variable_name);
  EXPECT_EQ(received->row_name, sent.row_name);
  // The sizes must match before the loop, which indexes both lists by the sent one's size.
  ASSERT_EQ(received->file_variables.size(), sent.file_variables.size());
  for (std::size_t k = 0; k < sent.file_variables.size(); ++k) {
    const FileVariable& a = received->file_variables[k];
    const FileVariable& b = sent.file_variables[k];
    EXPECT_TRUE(a.name == b.name && a.shift == b.shift && a.column == b.column && a.negative == b.negative &&
                a.fixed_coefficients == b.fixed_coefficients)
        << k;
  }
  EXPECT_EQ(received->objective_constant, sent.objective_constant);
  EXPECT_EQ(received->read_as, sent.read_as);
}

TEST(TypedProblemWire, BytesThatAreNotAWholeProblemAreRefused) {
  const std::string whole = Encoded(Sample());
  TypedProblem too_many = Sample();
  too_many.rows = 10;
  // Cutting one byte leaves the closing text "fixed MPS" with 8 of its 9 bytes. The ten-row
  // problem is well formed on the wire and is refused only by the count check at the end. With
  // "7\n" added the problem itself is read, and only Complete() notices the rest, which is why the
  // expectation joins both.
  for (const std::string& bytes : {whole.substr(0, whole.size() - 1), whole.substr(0, whole.size() / 2),
                                   std::string("x"), std::string(), Encoded(too_many), whole + "7\n"}) {
    WireReader wire(bytes);
    std::string text;
    wire.Carry(text);
    const std::optional<TypedProblem> received = TakeTypedProblem(wire);
    EXPECT_FALSE(received && wire.Complete()) << bytes.size();
  }
  // A number in another form than the writer's own (not in lowest terms) is no number of the wire.
  std::string other = whole;
  other.replace(other.find("\n-") + 1, 0, "2/4\n");
  WireReader wire(other);
  std::string text;
  wire.Carry(text);
  const std::optional<TypedProblem> received = TakeTypedProblem(wire);
  EXPECT_FALSE(received && wire.Complete());
}

}  // namespace
