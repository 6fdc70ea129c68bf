#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// What the game sent to the game services during this run, for the state
// dump (the services keep their own totals).
struct ServicesSent {
    std::optional<std::int64_t> lastReportedScore;
    int scoreReports = 0;
    std::vector<std::string> unlocked;       // in the order of their first unlock
    std::map<std::string, int, std::less<>> incremented;  // achievement -> steps sent
};
