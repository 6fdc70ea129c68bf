/*
 * Fills the inherited list with fifteen Dutch texts by key, made through Translator::MakeTable for
 * Language::Dutch.
 */
#include "localization/StringsNL.h"

StringsNL::StringsNL() {
    // Dutch is last in supportedLanguages, at index 16, so this is the table in use just before
    // NextLocalization wraps round.
    translations = {
        {"LANGUAGE_TXT", "Taal"},
        {"SCORE_TXT", "SCORE:"},
        {"HIGHSCORE_TXT", "HOOGSTE SCORE:"},
        {"LINES_TXT", "RIJEN:"},
        {"TIME_TXT", "TIJD:"},
        {"PAUSED_TXT", "PAUZE"},
        {"COMPLETE_TXT", "BEREIKT"},
        {"TUTOR_BUILD_LINES", "Vul rijen blokken!"},
        {"TUTOR_ONE_LINE", "Clear 1 rij te versnellen"},
        {"TUTOR_TWO_LINES", "Clear 2-4 rijen vertraging"},
        {"RATE_US", "Als je dit spel leuk vindt, geef het dan een beoordeling!"},
        {"MORE_GAMES", "Wilt u meer van onze games te zien?"},
        {"OPEN_TXT", "OPEN"},
        {"OKAY_TXT", "OK"},
        {"START_TXT", "BEGIN"},
    };
}
