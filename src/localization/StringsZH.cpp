/*
 * Fills the inherited list with fifteen Chinese texts by key.
 */
#include "localization/StringsZH.h"

StringsZH::StringsZH() {
    // Translator makes three objects of this class, for Chinese, ChineseSimplified and
    // ChineseTraditional, so an edit here changes all three languages.
    translations = {
        {"LANGUAGE_TXT", "语言"},
        {"SCORE_TXT", "得分："},
        {"HIGHSCORE_TXT", "高分："},
        {"LINES_TXT", "行数："},
        {"TIME_TXT", "时间："},
        {"PAUSED_TXT", "暂停"},
        {"COMPLETE_TXT", "取得的成果"},
        {"TUTOR_BUILD_LINES", "填充块行！"},
        {"TUTOR_ONE_LINE", "清除1行加快"},
        {"TUTOR_TWO_LINES", "清除2-4行放缓"},
        {"RATE_US", "如果您喜欢这个游戏，请给它评分！"},
        {"MORE_GAMES", "你想看到更多我们的游戏？"},
        {"OPEN_TXT", "打开"},
        {"OKAY_TXT", "好"},
        {"START_TXT", "开始"},
    };
}
