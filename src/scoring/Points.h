#pragma once
#include <algorithm>

// The points rows removed at once by one landing are worth: 100 for the
// first row and 200 for each further one, so 0, 100, 300, 500 and 700 for
// 0 to 4 rows. The round owes them to the score and the records add them
// up; both read this one rule.
[[nodiscard]] constexpr int PointsForRows(int rows) { return (rows + std::max(rows - 1, 0)) * 100; }
