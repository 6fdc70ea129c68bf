/*
 * Fills the inherited list with fifteen French texts by key, which Translator serves while
 * Language::French is the current language.
 */
#include "localization/StringsFR.h"

StringsFR::StringsFR() {
    // The assignment replaces the whole list. Should a key be listed twice, the later entry is
    // never shown, because Find stops at the first match.
    translations = {
        {"LANGUAGE_TXT", "Langue"},
        {"SCORE_TXT", "BUT:"},
        {"HIGHSCORE_TXT", "SCORE ÉLEVÉ:"},
        {"LINES_TXT", "LIGNES:"},
        {"TIME_TXT", "TEMPS:"},
        {"PAUSED_TXT", "PAUSE"},
        {"COMPLETE_TXT", "ATTEINT"},
        {"TUTOR_BUILD_LINES", "Remplissez les lignes de blocs!"},
        {"TUTOR_ONE_LINE", "Effacer 1 ligne pour accélérer"},
        {"TUTOR_TWO_LINES", "2-4 lignes claires à ralentissement"},
        {"RATE_US", "Si vous aimez Vitrell Blocks, s'il vous plaît Notez-le!"},
        {"MORE_GAMES", "Voulez-vous voir plus de nos jeux?"},
        {"OPEN_TXT", "OUVERT"},
        {"OKAY_TXT", "D'ACCORD"},
        {"START_TXT", "DÉBUT"},
    };
}
