#pragma once
#include <array>
#include <string_view>

#include "progress/Achievements.h"

// The game's 24 achievements as the awards screen shows them, in the order
// of the screen, which is that of progress/Achievements.def: the six score
// tiers, then the 2-, 3- and 4-row clears.
struct AwardInfo {
    enum class Kind { Score, Rows };

    Kind kind = Kind::Score;
    std::string_view name;  // the constant's name, as the dump keys it
    const char* id = "";    // the service's identifier, a build setting
    int score = 0;          // Score: the best score that unlocks it
    int rows = 0;           // Rows: rows cleared by one piece
    int times = 0;          // Rows: how many such clears; its step total
};

class AwardCatalogue {
public:
    static constexpr int COUNT = ACHIEVEMENT_COUNT;

    [[nodiscard]] static const std::array<AwardInfo, COUNT>& All();
    // The index of the award with this service identifier, or -1.
    [[nodiscard]] static int IndexOf(std::string_view id);
};
