/*
 * Fills the inherited list with fifteen Italian texts by key, made through Translator::MakeTable
 * for Language::Italian.
 */
#include "localization/StringsIT.h"

StringsIT::StringsIT() {
    // The score, high score, rows and time texts carry their own colon, as in the other tables, so
    // code that adds a value after them needs no separator of that kind.
    translations = {
        {"LANGUAGE_TXT", "linguaggio"},
        {"SCORE_TXT", "PUNTO:"},
        {"HIGHSCORE_TXT", "PUNTEGGIO ALTO:"},
        {"LINES_TXT", "Righe:"},
        {"TIME_TXT", "TEMPO:"},
        {"PAUSED_TXT", "PAUSA"},
        {"COMPLETE_TXT", "RAGGIUNTO"},
        {"TUTOR_BUILD_LINES", "Riempire filari di blocchi!"},
        {"TUTOR_ONE_LINE", "Chiaro 1 fila per accelerare"},
        {"TUTOR_TWO_LINES", "Cancella 2-4 righe al rallentamento"},
        {"RATE_US", "come se davvero Vitrell Blocks, si prega di votarla!"},
        {"MORE_GAMES", "Vuoi vedere di più dei nostri giochi?"},
        {"OPEN_TXT", "APERTO"},
        {"OKAY_TXT", "OK"},
        {"START_TXT", "INIZIO"},
    };
}
