#pragma once
#include "BuildSettings.h"

// Identifiers of the leaderboard and the achievements on the game services,
// settings of the build.
class GPGSIds {
public:
    static constexpr const char* leaderboard_vitrell_blocks = BuildSettings::LEADERBOARD_ID;

    static constexpr const char* achievement_get_1k_score_points = BuildSettings::ACHIEVEMENT_GET_1K_SCORE_POINTS;
    static constexpr const char* achievement_get_5k_score_points = BuildSettings::ACHIEVEMENT_GET_5K_SCORE_POINTS;
    static constexpr const char* achievement_get_10k_score_points = BuildSettings::ACHIEVEMENT_GET_10K_SCORE_POINTS;
    static constexpr const char* achievement_get_20k_score_points = BuildSettings::ACHIEVEMENT_GET_20K_SCORE_POINTS;
    static constexpr const char* achievement_get_50k_score_points = BuildSettings::ACHIEVEMENT_GET_50K_SCORE_POINTS;
    static constexpr const char* achievement_get_100k_score_points = BuildSettings::ACHIEVEMENT_GET_100K_SCORE_POINTS;

    static constexpr const char* achievement_clear_2_lines_50_times = BuildSettings::ACHIEVEMENT_CLEAR_2_LINES_50_TIMES;
    static constexpr const char* achievement_clear_2_lines_100_times = BuildSettings::ACHIEVEMENT_CLEAR_2_LINES_100_TIMES;
    static constexpr const char* achievement_clear_2_lines_300_times = BuildSettings::ACHIEVEMENT_CLEAR_2_LINES_300_TIMES;
    static constexpr const char* achievement_clear_2_lines_500_times = BuildSettings::ACHIEVEMENT_CLEAR_2_LINES_500_TIMES;
    static constexpr const char* achievement_clear_2_lines_1000_times = BuildSettings::ACHIEVEMENT_CLEAR_2_LINES_1000_TIMES;
    static constexpr const char* achievement_clear_2_lines_2000_times = BuildSettings::ACHIEVEMENT_CLEAR_2_LINES_2000_TIMES;

    static constexpr const char* achievement_clear_3_lines_10_times = BuildSettings::ACHIEVEMENT_CLEAR_3_LINES_10_TIMES;
    static constexpr const char* achievement_clear_3_lines_50_times = BuildSettings::ACHIEVEMENT_CLEAR_3_LINES_50_TIMES;
    static constexpr const char* achievement_clear_3_lines_150_times = BuildSettings::ACHIEVEMENT_CLEAR_3_LINES_150_TIMES;
    static constexpr const char* achievement_clear_3_lines_400_times = BuildSettings::ACHIEVEMENT_CLEAR_3_LINES_400_TIMES;
    static constexpr const char* achievement_clear_3_lines_800_times = BuildSettings::ACHIEVEMENT_CLEAR_3_LINES_800_TIMES;
    static constexpr const char* achievement_clear_3_lines_1000_times = BuildSettings::ACHIEVEMENT_CLEAR_3_LINES_1000_TIMES;

    static constexpr const char* achievement_clear_4_lines_10_times = BuildSettings::ACHIEVEMENT_CLEAR_4_LINES_10_TIMES;
    static constexpr const char* achievement_clear_4_lines_50_times = BuildSettings::ACHIEVEMENT_CLEAR_4_LINES_50_TIMES;
    static constexpr const char* achievement_clear_4_lines_150_times = BuildSettings::ACHIEVEMENT_CLEAR_4_LINES_150_TIMES;
    static constexpr const char* achievement_clear_4_lines_400_times = BuildSettings::ACHIEVEMENT_CLEAR_4_LINES_400_TIMES;
    static constexpr const char* achievement_clear_4_lines_800_times = BuildSettings::ACHIEVEMENT_CLEAR_4_LINES_800_TIMES;
    static constexpr const char* achievement_clear_4_lines_1000_times = BuildSettings::ACHIEVEMENT_CLEAR_4_LINES_1000_TIMES;
};
