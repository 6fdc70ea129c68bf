#include "localization/LocalizedText.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/render/Label.h"
#include "localization/EventManager.h"
#include "localization/LanguageFonts.h"
#include "localization/Translator.h"

LocalizedText::LocalizedText(const LocalizedText& other) : Behaviour(other), key(other.key) {}

void LocalizedText::Awake() {
    LanguageChangedAction = EventAction([this](const std::any& argument) { OnLanguageChanged(argument); });
    EventManager::StartListening(Translator::LANGUAGE_CHANGED, LanguageChangedAction);
}

void LocalizedText::Start() {
    textFeild = node().GetComponent<eng::Label>();
    if (textFeild) sceneFont_ = textFeild->font;
    TryTranslate();
}

void LocalizedText::OnDestroy() { EventManager::StopListening(Translator::LANGUAGE_CHANGED, LanguageChangedAction); }

void LocalizedText::OnLanguageChanged(const std::any& /*argument*/) { TryTranslate(); }

void LocalizedText::TryTranslate() {
    const Translator* translator = Translator::Instance();
    if (!translator || !translator->localizedText || !textFeild) {
        eng::Log::Info("Translator not initialized!");
        return;
    }
    eng::FontFace* scriptFace = LanguageFonts::ScriptFaceOf(translator->currentLanguage);
    textFeild->font = scriptFace ? scriptFace : sceneFont_;
    textFeild->text = translator->Translate(key);
}
