#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/EventManager.h"
#include "localization/Language.h"
#include "localization/Strings.h"

// Chooses the game's language, holds the language tables and translates keys
// into texts of the current language.
//
// One translator lives in the app's context (Instance). It has no current
// table until LoadStoredLanguage, which the application object runs on its
// first frame: the stored language, or the device's when none is stored.
// Every change is announced on the event bus as LANGUAGE_CHANGED, so the bus
// must exist by then.
class Translator {
public:
    static constexpr EventName<> LANGUAGE_CHANGED{"LANGUAGE_CHANGED"};
    static constexpr int LANGUAGE_COUNT = 17;
    // A language's index here is its id in the save record.
    static constexpr std::array<Language, LANGUAGE_COUNT> supportedLanguages{
        Language::English,   Language::German,  Language::French,  Language::Spanish,
        Language::Polish,    Language::Italian, Language::Swedish, Language::Portuguese,
        Language::Ukrainian, Language::Chinese, Language::ChineseSimplified, Language::ChineseTraditional,
        Language::Korean,    Language::Russian, Language::Turkish, Language::Japanese,
        Language::Dutch,
    };

    // Makes the tables of every supported language.
    Translator();
    Translator(const Translator&) = delete;
    Translator& operator=(const Translator&) = delete;

    // The translator of the app's context; nullptr when there is none.
    [[nodiscard]] static Translator* Instance();
    // A new table of a supported language's texts; nullptr for another language.
    [[nodiscard]] static std::unique_ptr<Strings> MakeTable(Language language);

    // The stored choice, else the device language. A stored id outside the
    // supported list (a damaged record) is logged and gives English.
    [[nodiscard]] Language LoadLanguage() const;
    [[nodiscard]] Language CheckSupportedLanguage(Language language) const;
    // ChangeLocalization(LoadLanguage()): the stored id is read here, once per run.
    void LoadStoredLanguage() { ChangeLocalization(LoadLanguage()); }
    // Switches the current table and announces the change; stores nothing.
    void ChangeLocalization(Language language);
    // Switches to the next supported language (Dutch wraps to English) and stores its id.
    void NextLocalization();
    // The text of the current table, or the key itself when the table lacks it
    // (or when there is no current table yet).
    [[nodiscard]] std::string Translate(std::string_view key) const;
    // Translate on the current translator; the key itself while there is none.
    [[nodiscard]] static std::string TranslateKey(std::string_view key);
    // The same without a copy: a view of the current table's text, valid
    // until the language changes, or `key` itself.
    [[nodiscard]] static std::string_view TranslateKeyView(std::string_view key);

    Language currentLanguage = Language::English;
    int currentLocalizationId = 0;
    // The current table; none until the first ChangeLocalization.
    const Strings* localizedText = nullptr;
    std::map<Language, std::unique_ptr<Strings>> strings;
};
