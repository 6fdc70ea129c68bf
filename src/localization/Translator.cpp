/*
 * Builds a table for each supported language up front, then switches between them by pointing
 * localizedText at one of the tables owned by the strings map. Both the stored choice and the step
 * to the next language go through ChangeLocalization, which updates the current state and then
 * tells the listeners. Lookups read that one pointer and fall back to the key, so they also work
 * before a language is chosen.
 */
#include "localization/Translator.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Installed.h"
#include "engine/platform/Platform.h"
#include "engine/core/EventManager.h"
#include "progress/GlobalModel.h"
#include "localization/StringsDE.h"
#include "localization/StringsEN.h"
#include "localization/StringsES.h"
#include "localization/StringsFR.h"
#include "localization/StringsIT.h"
#include "localization/StringsJA.h"
#include "localization/StringsKO.h"
#include "localization/StringsNL.h"
#include "localization/StringsPL.h"
#include "localization/StringsPT.h"
#include "localization/StringsRU.h"
#include "localization/StringsSV.h"
#include "localization/StringsTR.h"
#include "localization/StringsUK.h"
#include "localization/StringsZH.h"

namespace {
// Position in supportedLanguages, which doubles as the stored id; -1 marks an unsupported
// language.
int IndexOf(Language language) {
    const auto& list = Translator::supportedLanguages;
    auto it = std::find(list.begin(), list.end(), language);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}
}  // namespace

std::unique_ptr<Strings> Translator::MakeTable(Language language) {
    switch (language) {
    case Language::English: return std::make_unique<StringsEN>();
    case Language::German: return std::make_unique<StringsDE>();
    case Language::French: return std::make_unique<StringsFR>();
    case Language::Spanish: return std::make_unique<StringsES>();
    case Language::Polish: return std::make_unique<StringsPL>();
    case Language::Italian: return std::make_unique<StringsIT>();
    case Language::Swedish: return std::make_unique<StringsSV>();
    case Language::Portuguese: return std::make_unique<StringsPT>();
    case Language::Ukrainian: return std::make_unique<StringsUK>();
    // Each of these three values gets a StringsZH object of its own, with the same texts.
    case Language::Chinese:
    case Language::ChineseSimplified:
    case Language::ChineseTraditional: return std::make_unique<StringsZH>();
    case Language::Korean: return std::make_unique<StringsKO>();
    case Language::Russian: return std::make_unique<StringsRU>();
    case Language::Turkish: return std::make_unique<StringsTR>();
    case Language::Japanese: return std::make_unique<StringsJA>();
    case Language::Dutch: return std::make_unique<StringsNL>();
    default: return nullptr;
    }
}

Translator* Translator::Instance() { return eng::Installed<Translator>::Current(); }

Translator::Translator() {
    for (Language language : supportedLanguages) strings[language] = MakeTable(language);
}

Language Translator::LoadLanguage() const {
    const int id = GlobalModel::Instance().GetLanguageId();
    // A negative id means that no choice is stored. The device's language may be unsupported or
    // Unknown here; ChangeLocalization turns that into English.
    if (id < 0) return LanguageFromLocale(eng::Platform::DeviceLocale());
    if (id >= LANGUAGE_COUNT) {
        eng::Log::Info("Translator: stored language id " + std::to_string(id) + " is out of range, using English");
        return Language::English;
    }
    return supportedLanguages[static_cast<std::size_t>(id)];
}

Language Translator::CheckSupportedLanguage(Language language) const {
    return IndexOf(language) < 0 ? Language::English : language;
}

void Translator::ChangeLocalization(Language language) {
    language = CheckSupportedLanguage(language);
    currentLanguage = language;
    // Cannot be -1, since an unsupported language has become English above.
    currentLocalizationId = IndexOf(language);
    auto it = strings.find(language);
    localizedText = it == strings.end() ? nullptr : it->second.get();
    // Comes last because listeners run inside this call and read currentLanguage and
    // localizedText; any earlier, they would translate with the old table.
    EventManager::TriggerEvent(LANGUAGE_CHANGED);
}

void Translator::NextLocalization() {
    // Dutch has index 16, so (16 + 1) % 17 gives 0, English. The three Chinese values are separate
    // steps, 9 to 11, with the same texts.
    const int id = (currentLocalizationId + 1) % LANGUAGE_COUNT;
    ChangeLocalization(supportedLanguages[static_cast<std::size_t>(id)]);
    // Saved after the switch, so listeners to the change still find the previous id stored.
    GlobalModel::Instance().SetLanguageId(id);
}

std::string Translator::TranslateKey(std::string_view key) {
    const Translator* translator = Instance();
    return translator ? translator->Translate(key) : std::string(key);
}

std::string_view Translator::TranslateKeyView(std::string_view key) {
    if (const Translator* translator = Instance())
        if (translator->localizedText)
            if (const std::string* text = translator->localizedText->Find(key)) return *text;
    // This view points at the caller's characters, so it lives no longer than they do.
    return key;
}

std::string Translator::Translate(std::string_view key) const {
    if (localizedText)
        if (const std::string* text = localizedText->Find(key)) return *text;
    return std::string(key);
}
