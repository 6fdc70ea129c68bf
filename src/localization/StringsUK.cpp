/*
 * Fills the inherited list with fifteen Ukrainian texts by key; the UK suffix stands for
 * Language::Ukrainian in Translator::MakeTable, not for a kind of English.
 */
#include "localization/StringsUK.h"

StringsUK::StringsUK() {
    // Like the Russian table, this one is drawn in fontMain by LocalizedTextPro.
    translations = {
        {"LANGUAGE_TXT", "Мова"},
        {"SCORE_TXT", "РАХУНОК:"},
        {"HIGHSCORE_TXT", "РЕКОРД:"},
        {"LINES_TXT", "РЯДІВ:"},
        {"TIME_TXT", "ЧАС:"},
        {"PAUSED_TXT", "ПАУЗА"},
        {"COMPLETE_TXT", "ДОСЯГНУТО"},
        {"TUTOR_BUILD_LINES", "Заповнюй ряди з блоків!"},
        {"TUTOR_ONE_LINE", "Очисти 1 ряд, щоб прискорити"},
        {"TUTOR_TWO_LINES", "Очисти 2-4 ряди, щоб сповільнити"},
        {"RATE_US", "Якщо Вам подобається Vitrell Blocks, будь ласка, оцініть його!"},
        {"MORE_GAMES", "Хочете побачити більше наших ігор?"},
        {"OPEN_TXT", "ВІДКРИТИ"},
        {"OKAY_TXT", "OK"},
        {"START_TXT", "СТАРТ"},
    };
}
