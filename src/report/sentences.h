#pragma once

#include <string>
#include <string_view>

// The listing's sentences that the page quotes as the report says them: each is typed here alone, so that
// a sentence changed here changes both. The numbers of a sentence come from its function: the listing
// writes them through its number format, the page as text.
namespace sentence {

inline constexpr std::string_view kNoKeyRow = "РЕШЕНИЙ НЕТ т.к. невозможно определить ключевую строку";
inline constexpr std::string_view kInconsistent = "РЕШЕНИЙ НЕТ т.к. система ограничений несовместна";
// Two lines in the listing, one sentence on the page.
inline constexpr std::string_view kBasisConflictFirst = "РЕШЕНИЙ НЕТ т.к. в базисном столбце уже есть ";
inline constexpr std::string_view kBasisConflictSecond = "такая переменная.";
// "В " and the iteration, then the rest; its reason on the next line.
inline constexpr std::string_view kOptimumAt = "В ";
inline constexpr std::string_view kOptimumAfter = "-й итерации было получено оптимальное решение";
inline constexpr std::string_view kOptimumReason = "т.к. при исследовании на ";
inline constexpr std::string_view kMaximumIndexRow =
    "МАКСИМУМ индексная строка не содержит отицательных элементов.";
inline constexpr std::string_view kMinimumIndexRow =
    "МИНИМУМ индексная строка не содержит положительных элементов.";
inline constexpr std::string_view kIntegral = "Данное решение является целочисленым.";
inline constexpr std::string_view kCycling =
    "Обнаружено зацикливание: далее ключевой столбец и ключевая строка выбираются по правилу Бленда";
inline constexpr std::string_view kIterationLimit = "РАСЧЁТ ПРЕРВАН т.к. превышено допустимое число итераций";
inline constexpr std::string_view kTableFull =
    "Таблица заполнена: решение продолжается методом ветвей и границ";
inline constexpr std::string_view kNotIntegerSoBranchAndBound =
    "Решение нецелочисленное: оно продолжается методом ветвей и границ";
inline constexpr std::string_view kNoIntegerPoint = "РЕШЕНИЙ НЕТ т.к. нет целочисленного решения";

// The sentence naming the record's node.
std::string BestNode(int node);
// The sentence of a search stopped after `solved` nodes.
std::string NodeLimit(int solved);

}  // namespace sentence
