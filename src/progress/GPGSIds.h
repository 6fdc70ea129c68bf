#pragma once
#include "BuildSettings.h"

// Identifiers of the leaderboard and the achievements on the game services,
// settings of the build: achievement_<name> for each line of Achievements.def.
class GPGSIds {
public:
    static constexpr const char* leaderboard_vitrell_blocks = BuildSettings::LEADERBOARD_ID;

#define VB_SCORE_AWARD(name, score) static constexpr const char* achievement_##name = BuildSettings::AchievementId(#name);
#define VB_ROWS_AWARD(name, rows, times) static constexpr const char* achievement_##name = BuildSettings::AchievementId(#name);
#include "progress/Achievements.def"
#undef VB_SCORE_AWARD
#undef VB_ROWS_AWARD
};
