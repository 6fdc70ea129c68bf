/*
 * Fills the inherited list with the fifteen English texts, which Translator also falls back on for
 * an unsupported language or a stored id that is out of range.
 */
#include "localization/StringsEN.h"

// The fallback covers whole languages only: a key missing from another table is not looked up
// here.
StringsEN::StringsEN() {
    translations = {
        {"LANGUAGE_TXT", "Language"},
        {"SCORE_TXT", "SCORE:"},
        {"HIGHSCORE_TXT", "HIGHSCORE:"},
        {"LINES_TXT", "ROWS:"},
        {"TIME_TXT", "TIME:"},
        {"PAUSED_TXT", "PAUSED"},
        {"COMPLETE_TXT", "ACHIEVED"},
        {"TUTOR_BUILD_LINES", "Fill rows of blocks!"},
        {"TUTOR_ONE_LINE", "Clear 1 row to speed up"},
        {"TUTOR_TWO_LINES", "Clear 2-4 rows to slowdown"},
        {"RATE_US", "If you like Vitrell Blocks, please Rate it!"},
        {"MORE_GAMES", "Do you want to see more of our games?"},
        {"OPEN_TXT", "OPEN"},
        {"OKAY_TXT", "OK"},
        {"START_TXT", "START"},
    };
}
