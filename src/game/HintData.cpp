/*
 * Passes a translated hint to the informer; ShowOnce marks it shown before trying.
 */
#include "game/GameField.h"
#include "game/Hints.h"
#include "localization/Translator.h"

void HintData::ShowOnce() {
    if (isShown) return;
    isShown = true;
    Show();
}

void HintData::Show() const {
    if (game) game->ShowMessage(Translator::TranslateKeyView(text), color);
}
