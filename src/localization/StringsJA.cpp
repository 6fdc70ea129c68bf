/*
 * Fills the inherited list with fifteen Japanese texts by key for Language::Japanese.
 */
#include "localization/StringsJA.h"

StringsJA::StringsJA() {
    // LocalizedTextPro shows these in fontJp, so that face needs the glyphs used here, the
    // full-width colon included.
    translations = {
        {"LANGUAGE_TXT", "言語"},
        {"SCORE_TXT", "スコア："},
        {"HIGHSCORE_TXT", "高得点："},
        {"LINES_TXT", "行："},
        {"TIME_TXT", "時間："},
        {"PAUSED_TXT", "一時停止"},
        {"COMPLETE_TXT", "達成"},
        {"TUTOR_BUILD_LINES", "ブロックの行を埋めます！"},
        {"TUTOR_ONE_LINE", "スピードアップにクリア1行"},
        {"TUTOR_TWO_LINES", "景気減速へのクリア2-4行"},
        {"RATE_US", "このゲームが好きなら、評価してください！"},
        {"MORE_GAMES", "あなたは私たちのゲームの多くを見たいですか？"},
        {"OPEN_TXT", "開いた"},
        {"OKAY_TXT", "はい"},
        {"START_TXT", "開始"},
    };
}
