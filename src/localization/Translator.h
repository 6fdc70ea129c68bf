#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "localization/Language.h"
#include "localization/Strings.h"

// Chooses the game's language, holds the language tables and translates keys
// into texts of the current language.
//
// A scene object that exists once: the first translator created becomes
// Instance and survives scene loads; a later one destroys its own object. On
// its first frame it takes the stored language, or the device's when none is
// stored. Every change is announced on the event bus as LANGUAGE_CHANGED, so
// the bus must exist before the translator's first frame.
class Translator : public eng::Behaviour<Translator> {
public:
    static constexpr std::string_view LANGUAGE_CHANGED = "LANGUAGE_CHANGED";
    static constexpr int LANGUAGE_COUNT = 17;
    // A language's index here is its id in the save record.
    static constexpr std::array<Language, LANGUAGE_COUNT> supportedLanguages{
        Language::English,   Language::German,  Language::French,  Language::Spanish,
        Language::Polish,    Language::Italian, Language::Swedish, Language::Portuguese,
        Language::Ukrainian, Language::Chinese, Language::ChineseSimplified, Language::ChineseTraditional,
        Language::Korean,    Language::Russian, Language::Turkish, Language::Japanese,
        Language::Dutch,
    };

    Translator() = default;
    // A copy makes its own tables when it is created; they are never shared.
    Translator(const Translator& other) : Behaviour(other) {}

    // None until a translator object exists.
    [[nodiscard]] static Translator* Instance();
    // A new table of a supported language's texts; nullptr for another language.
    [[nodiscard]] static std::unique_ptr<Strings> MakeTable(Language language);

    // The stored choice, else the device language. A stored id outside the
    // supported list (a damaged record) is logged and gives English.
    [[nodiscard]] Language LoadLanguage() const;
    [[nodiscard]] Language CheckSupportedLanguage(Language language) const;
    // Switches the current table and announces the change; stores nothing.
    void ChangeLocalization(Language language);
    // Switches to the next supported language (Dutch wraps to English) and stores its id.
    void NextLocalization();
    // The text of the current table, or the key itself when the table lacks it
    // (or when there is no current table yet).
    [[nodiscard]] std::string Translate(std::string_view key) const;
    // Translate on the current translator; the key itself while there is none.
    [[nodiscard]] static std::string TranslateKey(std::string_view key);

    Language currentLanguage = Language::English;
    int currentLocalizationId = 0;
    // The current table; none until the first ChangeLocalization.
    const Strings* localizedText = nullptr;
    std::map<Language, std::unique_ptr<Strings>> strings;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
