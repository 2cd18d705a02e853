/*
 * Reports once, by a latch, that the page has reached the method tables' budget.
 */
#include "page/page_budget.h"

bool PageBudget::SummarisesTablesFrom(std::size_t size) {
  if (tables_summarised_ || size < kMethodTables) return false;
  tables_summarised_ = true;
  return true;
}
