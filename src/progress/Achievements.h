#pragma once
#include <iterator>
#include <string_view>

#include "progress/GPGSIds.h"

// One line of Achievements.def, with the identifier of the build.
struct Achievement {
    std::string_view name;  // GPGSIds' constant, "achievement_<name>", as the dumps key it
    const char* id;         // the service's identifier, a build setting
    int score;              // a score tier: the best score that unlocks it; 0 otherwise
    int rows;               // a rows award: rows cleared by one piece; 0 otherwise
    int times;              // a rows award: how many such clears
};

// The game's 24 achievements in the order of Achievements.def: the score tiers
// lowest first, then the 2-, 3- and 4-row clears.
inline constexpr Achievement ACHIEVEMENTS[] = {
#define VB_SCORE_AWARD(name, score) {"achievement_" #name, GPGSIds::achievement_##name, score, 0, 0},
#define VB_ROWS_AWARD(name, rows, times) {"achievement_" #name, GPGSIds::achievement_##name, 0, rows, times},
#include "progress/Achievements.def"
#undef VB_SCORE_AWARD
#undef VB_ROWS_AWARD
};
inline constexpr int ACHIEVEMENT_COUNT = static_cast<int>(std::size(ACHIEVEMENTS));
static_assert(ACHIEVEMENT_COUNT == 24);
