/*
 * Fills the inherited list with fifteen Swedish texts by key, which Translator serves while
 * Language::Swedish is current.
 */
#include "localization/StringsSV.h"

StringsSV::StringsSV() {
    // Lookup goes by key and not by position, so the order of the entries has no effect on which
    // text Find returns.
    translations = {
        {"LANGUAGE_TXT", "Språk"},
        {"SCORE_TXT", "GÖRA:"},
        {"HIGHSCORE_TXT", "REKORD:"},
        {"LINES_TXT", "rader:"},
        {"TIME_TXT", "TID:"},
        {"PAUSED_TXT", "PAUS"},
        {"COMPLETE_TXT", "UPPNÅTTS"},
        {"TUTOR_BUILD_LINES", "Fyll rader av block!"},
        {"TUTOR_ONE_LINE", "Rensa en rad för att påskynda"},
        {"TUTOR_TWO_LINES", "Klara 2-4 rader till nedgången"},
        {"RATE_US", "Om du gillar Vitrell Blocks, Gradera det!"},
        {"MORE_GAMES", "Vill du se mer av våra spel?"},
        {"OPEN_TXT", "ÖPPET"},
        {"OKAY_TXT", "OK"},
        {"START_TXT", "START"},
    };
}
