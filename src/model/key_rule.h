#pragma once

// How the key column and the key row are chosen. The usual rule takes the candidate column with the
// greatest index value (the last of equals) and the row with the smallest ratio; once a basis has come
// back, Bland's rule takes the lowest-numbered candidate column and, among the rows with the smallest
// ratio, the one whose basic variable stands in the lowest-numbered column, which cannot cycle. The rule
// in force is part of every key choice the reports are told of.
enum class KeyRule { kUsual, kBland };
