/*
 * Fills the inherited list with fifteen Korean texts by key for Language::Korean.
 */
#include "localization/StringsKO.h"

StringsKO::StringsKO() {
    // LocalizedTextPro picks fontKo for this language, so a new text may use only characters which
    // that face can draw.
    translations = {
        {"LANGUAGE_TXT", "언어"},
        {"SCORE_TXT", "점수:"},
        {"HIGHSCORE_TXT", "높은 점수:"},
        {"LINES_TXT", "행 :"},
        {"TIME_TXT", "시각:"},
        {"PAUSED_TXT", "중지"},
        {"COMPLETE_TXT", "달성 한"},
        {"TUTOR_BUILD_LINES", "블록의 행 채우기!"},
        {"TUTOR_ONE_LINE", "클리어 한 행은 속도를"},
        {"TUTOR_TWO_LINES", "침체 지우기 2-4 행"},
        {"RATE_US", "이 게임이 마음에 드시면 평가 해주세요!"},
        {"MORE_GAMES", "당신이 우리의 게임의 자세한 내용을보고 싶으십니까?"},
        {"OPEN_TXT", "열다"},
        {"OKAY_TXT", "확인"},
        {"START_TXT", "스타트"},
    };
}
