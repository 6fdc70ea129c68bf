/*
 * Fills the inherited list with fifteen Russian texts by key, made through Translator::MakeTable
 * for Language::Russian.
 */
#include "localization/StringsRU.h"

StringsRU::StringsRU() {
    // LocalizedTextPro has no separate face for Cyrillic: these texts are drawn in fontMain, which
    // therefore has to cover that script too.
    translations = {
        {"LANGUAGE_TXT", "Язык"},
        {"SCORE_TXT", "СЧЁТ:"},
        {"HIGHSCORE_TXT", "РЕКОРД:"},
        {"LINES_TXT", "РЯДОВ:"},
        {"TIME_TXT", "ВРЕМЯ:"},
        {"PAUSED_TXT", "ПАУЗА"},
        {"COMPLETE_TXT", "ДОСТИГНУТО"},
        {"TUTOR_BUILD_LINES", "Заполняй ряды из блоков!"},
        {"TUTOR_ONE_LINE", "Очисти 1 ряд, чтобы ускорить"},
        {"TUTOR_TWO_LINES", "Очисти 2-4 ряда, чтобы замедлить"},
        {"RATE_US", "Если Вам нравиться Vitrell Blocks, пожалуйста, оцение его!"},
        {"MORE_GAMES", "Хотите увидеть больше наших игр?"},
        {"OPEN_TXT", "ОТКРЫТЬ"},
        {"OKAY_TXT", "OK"},
        {"START_TXT", "СТАРТ"},
    };
}
