/*
 * Fills the inherited list with fifteen German texts by key; Translator::MakeTable creates this
 * table for Language::German and Strings::Find searches it.
 */
#include "localization/StringsDE.h"

StringsDE::StringsDE() {
    // A key left out here makes Translator::Translate return the key itself in place of a text.
    translations = {
        {"LANGUAGE_TXT", "Sprache"},
        {"SCORE_TXT", "ERGEBNIS:"},
        {"HIGHSCORE_TXT", "REKORD:"},
        {"LINES_TXT", "REIHEN:"},
        {"TIME_TXT", "ZEIT:"},
        {"PAUSED_TXT", "PAUSED"},
        {"COMPLETE_TXT", "ERREICHT"},
        {"TUTOR_BUILD_LINES", "Füllen Sie Reihen von Blöcken!"},
        {"TUTOR_ONE_LINE", "Klar 1 Reihe zu beschleunigen"},
        {"TUTOR_TWO_LINES", "Klar 2-4 Zeilen Verlangsamung"},
        {"RATE_US", "Wenn Sie wirklich, wie Vitrell Blocks, bitte bewerten!"},
        {"MORE_GAMES", "Haben Sie mehr unsere Spiele sehen?"},
        {"OPEN_TXT", "ÖFFNEN"},
        {"OKAY_TXT", "OKAY"},
        {"START_TXT", "START"},
    };
}
