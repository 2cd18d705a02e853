#pragma once

// How a pass of the simplex method chooses its key column, and with it its key row. The run's rule is
// kUsual or kDantzig; once a basis has come back, kBland is in force until the next cutting row. The rule
// in force is part of every key choice the reports are told of.
//   kUsual:   the candidate column with the greatest index value (for a maximum the negative value nearest
//             to 0), the last of equals; the key row has the smallest ratio.
//   kDantzig: the candidate column with the index value of the largest magnitude (the most negative for a
//             maximum, the largest for a minimum), the first of equals; the key row as under kUsual.
//   kBland:   the lowest-numbered candidate column; among the rows with the smallest ratio the one whose
//             basic variable stands in the lowest-numbered column. It cannot cycle.
enum class KeyRule { kUsual, kDantzig, kBland };
