#include "progress/AchievementCatalog.h"

#include "progress/GPGSIds.h"

std::vector<svc::AchievementDef> AchievementCatalog() {
#define ENTRY(constant) {#constant, GPGSIds::constant, 0}
    std::vector<svc::AchievementDef> all{
    ENTRY(achievement_get_1k_score_points),
    ENTRY(achievement_get_5k_score_points),
    ENTRY(achievement_get_10k_score_points),
    ENTRY(achievement_get_20k_score_points),
    ENTRY(achievement_get_50k_score_points),
    ENTRY(achievement_get_100k_score_points),
    ENTRY(achievement_clear_2_lines_50_times),
    ENTRY(achievement_clear_2_lines_100_times),
    ENTRY(achievement_clear_2_lines_300_times),
    ENTRY(achievement_clear_2_lines_500_times),
    ENTRY(achievement_clear_2_lines_1000_times),
    ENTRY(achievement_clear_2_lines_2000_times),
    ENTRY(achievement_clear_3_lines_10_times),
    ENTRY(achievement_clear_3_lines_50_times),
    ENTRY(achievement_clear_3_lines_150_times),
    ENTRY(achievement_clear_3_lines_400_times),
    ENTRY(achievement_clear_3_lines_800_times),
    ENTRY(achievement_clear_3_lines_1000_times),
    ENTRY(achievement_clear_4_lines_10_times),
    ENTRY(achievement_clear_4_lines_50_times),
    ENTRY(achievement_clear_4_lines_150_times),
    ENTRY(achievement_clear_4_lines_400_times),
    ENTRY(achievement_clear_4_lines_800_times),
    ENTRY(achievement_clear_4_lines_1000_times),
    };
#undef ENTRY
    for (svc::AchievementDef& a : all) a.totalSteps = svc::StepsFromName(a.name);
    return all;
}
