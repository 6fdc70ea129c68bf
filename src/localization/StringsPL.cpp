/*
 * Fills the inherited list with fifteen Polish texts by key, which Translator serves while
 * Language::Polish is current.
 */
#include "localization/StringsPL.h"

StringsPL::StringsPL() {
    // Polish has no entry in the script font map, so LocalizedTextPro draws these texts in
    // fontMain, which needs letters such as Ą and Ę.
    translations = {
        {"LANGUAGE_TXT", "Język"},
        {"SCORE_TXT", "WYNIK:"},
        {"HIGHSCORE_TXT", "WYSOKI WYNIK:"},
        {"LINES_TXT", "WYDZIWIANIE:"},
        {"TIME_TXT", "CZAS:"},
        {"PAUSED_TXT", "PAUZA"},
        {"COMPLETE_TXT", "OSIĄGNIĘTO"},
        {"TUTOR_BUILD_LINES", "Wypełnić rzędy bloków!"},
        {"TUTOR_ONE_LINE", "Jasny 1 wiersz przyspieszyć"},
        {"TUTOR_TWO_LINES", "Wyraźne spowolnienie 2-4 wierszy"},
        {"RATE_US", "Jeśli podoba Ci się Vitrell Blocks, Oceń go!"},
        {"MORE_GAMES", "Chcesz zobaczyć więcej naszych gier?"},
        {"OPEN_TXT", "OTWARTY"},
        {"OKAY_TXT", "DOBRZE"},
        {"START_TXT", "POCZĄTEK"},
    };
}
