/*
 * Fills the inherited list with fifteen Spanish texts by key, one table object being made by the
 * Translator constructor for Language::Spanish.
 */
#include "localization/StringsES.h"

StringsES::StringsES() {
    // Find compares keys exactly, case included, so a key spelled differently here than in the
    // calling code is not found.
    translations = {
        {"LANGUAGE_TXT", "Idioma"},
        {"SCORE_TXT", "PUNTUACIÓN:"},
        {"HIGHSCORE_TXT", "PUNTUACIÓN MÁS ALTA:"},
        {"LINES_TXT", "Filas:"},
        {"TIME_TXT", "HORA:"},
        {"PAUSED_TXT", "PAUSA"},
        {"COMPLETE_TXT", "LOGRADO"},
        {"TUTOR_BUILD_LINES", "Llenar filas de bloques!"},
        {"TUTOR_ONE_LINE", "Claro 1 fila para acelerar"},
        {"TUTOR_TWO_LINES", "Claras 2-4 filas a desaceleración"},
        {"RATE_US", "Si realmente te gusta Vitrell Blocks, por favor, ¡Vota!"},
        {"MORE_GAMES", "¿Quieres ver más de nuestros juegos?"},
        {"OPEN_TXT", "ABIERTO"},
        {"OKAY_TXT", "OKAY"},
        {"START_TXT", "COMIENZO"},
    };
}
