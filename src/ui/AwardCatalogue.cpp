/*
 * Holds the fixed table of awards and looks entries up by service identifier. The table is a
 * compile-time constant, so references to it and its strings stay valid for the whole run. A
 * position in it doubles as an award's number, which IndexOf returns and the award tiles carry as
 * their id, so reordering rows changes what existing tiles show.
 */
#include "ui/AwardCatalogue.h"

#include "progress/GPGSIds.h"

namespace {
constexpr AwardInfo Score(std::string_view name, const char* id, int score) {
    return {AwardInfo::Kind::Score, name, id, score, 0, 0};
}
constexpr AwardInfo Rows(std::string_view name, const char* id, int rows, int times) {
    return {AwardInfo::Kind::Rows, name, id, 0, rows, times};
}
}  // namespace

const std::array<AwardInfo, AwardCatalogue::COUNT>& AwardCatalogue::All() {
// The macros use one token twice, as text for the name and as the GPGSIds constant for the
// identifier, so the two can't drift apart.
#define VB_SCORE(score, name) Score(#name, GPGSIds::name, score)
#define VB_ROWS(rows, times, name) Rows(#name, GPGSIds::name, rows, times)
    // More than COUNT entries fail to compile, but fewer would leave default-made awards at the
    // end, so change COUNT together with the rows.
    static constexpr std::array<AwardInfo, COUNT> all{
        VB_SCORE(1000, achievement_get_1k_score_points),        VB_SCORE(5000, achievement_get_5k_score_points),
        VB_SCORE(10000, achievement_get_10k_score_points),      VB_SCORE(20000, achievement_get_20k_score_points),
        VB_SCORE(50000, achievement_get_50k_score_points),      VB_SCORE(100000, achievement_get_100k_score_points),
        VB_ROWS(2, 50, achievement_clear_2_lines_50_times),     VB_ROWS(2, 100, achievement_clear_2_lines_100_times),
        VB_ROWS(2, 300, achievement_clear_2_lines_300_times),   VB_ROWS(2, 500, achievement_clear_2_lines_500_times),
        VB_ROWS(2, 1000, achievement_clear_2_lines_1000_times), VB_ROWS(2, 2000, achievement_clear_2_lines_2000_times),
        VB_ROWS(3, 10, achievement_clear_3_lines_10_times),     VB_ROWS(3, 50, achievement_clear_3_lines_50_times),
        VB_ROWS(3, 150, achievement_clear_3_lines_150_times),   VB_ROWS(3, 400, achievement_clear_3_lines_400_times),
        VB_ROWS(3, 800, achievement_clear_3_lines_800_times),   VB_ROWS(3, 1000, achievement_clear_3_lines_1000_times),
        VB_ROWS(4, 10, achievement_clear_4_lines_10_times),     VB_ROWS(4, 50, achievement_clear_4_lines_50_times),
        VB_ROWS(4, 150, achievement_clear_4_lines_150_times),   VB_ROWS(4, 400, achievement_clear_4_lines_400_times),
        VB_ROWS(4, 800, achievement_clear_4_lines_800_times),   VB_ROWS(4, 1000, achievement_clear_4_lines_1000_times),
    };
#undef VB_SCORE
#undef VB_ROWS
    return all;
}

// Compares the text of the identifiers, not their pointers; the first match wins.
int AwardCatalogue::IndexOf(std::string_view id) {
    const auto& all = All();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (id == all[i].id) return static_cast<int>(i);
    return -1;
}
