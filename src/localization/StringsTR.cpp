/*
 * Fills the inherited list with fifteen Turkish texts by key, made through Translator::MakeTable
 * for Language::Turkish.
 */
#include "localization/StringsTR.h"

StringsTR::StringsTR() {
    // The rating text speaks of the game without its name, unlike the English one, so a change of
    // name would not touch this table.
    translations = {
        {"LANGUAGE_TXT", "Dil"},
        {"SCORE_TXT", "PUAN:"},
        {"HIGHSCORE_TXT", "YÜKSEK SKOR:"},
        {"LINES_TXT", "SATIRLAR:"},
        {"TIME_TXT", "ZAMAN:"},
        {"PAUSED_TXT", "DURAKLATILDI"},
        {"COMPLETE_TXT", "ELDE"},
        {"TUTOR_BUILD_LINES", "blokların satırları doldurun!"},
        {"TUTOR_ONE_LINE", "Şeffaf 1 satır hızlandırmak için"},
        {"TUTOR_TWO_LINES", "yavaşlamaya Temizle 2-4 satır"},
        {"RATE_US", "Bu oyunu beğendiyseniz, lütfen oy verin!"},
        {"MORE_GAMES", "Eğer oyunların fazla görmek istiyor musunuz?"},
        {"OPEN_TXT", "AÇIK"},
        {"OKAY_TXT", "tamam"},
        {"START_TXT", "BAŞLAT"},
    };
}
