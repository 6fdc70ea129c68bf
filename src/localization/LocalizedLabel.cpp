/*
 * Registers for language changes in Awake but fetches the label in Start, so a change announced
 * between the two is just logged and Start's own TryTranslate catches up.
 */
#include "localization/LocalizedLabel.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Label.h"
#include "engine/core/EventManager.h"
#include "localization/Translator.h"

void LocalizedLabel::Awake() {
    LanguageChangedAction = EventManager::StartListening(Translator::LANGUAGE_CHANGED, *this, [this] { OnLanguageChanged(); });
}

void LocalizedLabel::Start() {
    textFeild = node().GetComponent<eng::Label>();
    if (textFeild) OnLabelFound();
    TryTranslate();
}

void LocalizedLabel::OnDestroy() { EventManager::StopListening(LanguageChangedAction); }

void LocalizedLabel::TryTranslate() {
    const Translator* translator = Translator::Instance();
    if (!translator || !textFeild) {
        eng::Log::Info("Translator not initialized!");
        return;
    }
    // Set before the ShowsKey test, so that a label whose text comes from elsewhere still follows
    // the language's font.
    textFeild->font = FontFor(translator->currentLanguage);
    if (!ShowsKey()) return;
    if (!translator->localizedText) {
        eng::Log::Info("Translator not initialized!");
        return;
    }
    textFeild->text = translator->Translate(key);
}
