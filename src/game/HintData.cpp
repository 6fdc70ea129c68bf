/*
 * Passes a hint's translated text to the informer, with an optional once-only gate in front.
 */
#include "game/GameField.h"
#include "game/Hints.h"
#include "game/Informer.h"
#include "localization/Translator.h"

void HintData::ShowOnce() {
    if (isShown) return;
    // Set before Show and whatever comes of it, so a hint the informer drops is not tried again.
    isShown = true;
    Show();
}

void HintData::Show() const {
    if (!game || !game->informer) return;
    game->informer->Show(Translator::TranslateKeyView(text), color);
}
