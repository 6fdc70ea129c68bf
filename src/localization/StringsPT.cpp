/*
 * Fills the inherited list with fifteen Portuguese texts by key for Language::Portuguese.
 */
#include "localization/StringsPT.h"

StringsPT::StringsPT() {
    // This runs once for each Translator, in its constructor; switching to Portuguese later only
    // points localizedText at the finished table, so nothing is rebuilt on a language change.
    translations = {
        {"LANGUAGE_TXT", "Língua"},
        {"SCORE_TXT", "PONTO:"},
        {"HIGHSCORE_TXT", "PONTUAÇÃO MÁXIMA:"},
        {"LINES_TXT", "Linhas:"},
        {"TIME_TXT", "TEMPO:"},
        {"PAUSED_TXT", "PAUSA"},
        {"COMPLETE_TXT", "ALCANÇADO"},
        {"TUTOR_BUILD_LINES", "Preencha fileiras de blocos!"},
        {"TUTOR_ONE_LINE", "Limpar 1 linha para acelerar"},
        {"TUTOR_TWO_LINES", "Claros 2-4 linhas para desaceleração"},
        {"RATE_US", "Se você gosta de Vitrell Blocks, por favor, avaliá-lo!"},
        {"MORE_GAMES", "Você quer ver mais de nossos jogos?"},
        {"OPEN_TXT", "ABRIR"},
        {"OKAY_TXT", "ESTÁ BEM"},
        {"START_TXT", "COMEÇAR"},
    };
}
