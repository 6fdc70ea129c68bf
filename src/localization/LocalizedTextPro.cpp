#include "localization/LocalizedTextPro.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/render/Label.h"
#include "localization/EventManager.h"
#include "localization/Translator.h"

LocalizedTextPro::LocalizedTextPro(const LocalizedTextPro& other)
    : Behaviour(other),
      key(other.key),
      fontMain(other.fontMain),
      fontZh(other.fontZh),
      fontKo(other.fontKo),
      fontJp(other.fontJp) {}

void LocalizedTextPro::Awake() {
    fontMap = {
        {Language::Chinese, fontZh},
        {Language::ChineseSimplified, fontZh},
        {Language::ChineseTraditional, fontZh},
        {Language::Korean, fontKo},
        {Language::Japanese, fontJp},
    };
    LanguageChangedAction = EventAction([this](const std::any& argument) { OnLanguageChanged(argument); });
    EventManager::StartListening(Translator::LANGUAGE_CHANGED, LanguageChangedAction);
}

void LocalizedTextPro::Start() {
    textFeild = node().GetComponent<eng::Label>();
    TryTranslate();
}

void LocalizedTextPro::OnDestroy() {
    EventManager::StopListening(Translator::LANGUAGE_CHANGED, LanguageChangedAction);
    LanguageChangedAction = EventAction{};
}

void LocalizedTextPro::OnLanguageChanged(const std::any& /*argument*/) { TryTranslate(); }

eng::FontFace* LocalizedTextPro::GetFont(Language language) const {
    auto it = fontMap.find(language);
    return it != fontMap.end() ? it->second : fontMain;
}

void LocalizedTextPro::TryTranslate() {
    const Translator* translator = Translator::Instance();
    if (!translator || !textFeild) {
        eng::Log::Info("Translator not initialized!");
        return;
    }
    textFeild->font = GetFont(translator->currentLanguage);
    if (key.empty()) return;
    if (!translator->localizedText) {
        eng::Log::Info("Translator not initialized!");
        return;
    }
    textFeild->text = translator->Translate(key);
}
