/*
 * Builds the sentences that carry a number, written as plain decimal digits.
 */
#include "report/sentences.h"

namespace sentence {

std::string BestNode(int node) {
  return "Лучшее целочисленное решение: узел " + std::to_string(node);
}

std::string NodeLimit(int solved) {
  return "РАСЧЁТ ПРЕРВАН т.к. превышено допустимое число узлов (" + std::to_string(solved) + ")";
}

}  // namespace sentence
