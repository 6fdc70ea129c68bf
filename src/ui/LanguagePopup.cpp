/*
 * Ties buttons to Language values through the code in each button's name. Opening the popup goes
 * from the current Language to its code to a button, which gets the marker; a tap goes the other
 * way, from the button's name to the code to the first Language listed with it, which the
 * translator then receives.
 */
#include "ui/LanguagePopup.h"

#include <stdexcept>

#include "engine/core/Node.h"
#include "engine/render/Button.h"
#include "localization/Translator.h"

namespace {
// The second part of the name split at "_".
std::string CodeOf(const std::string& name) {
    const std::size_t first = name.find('_');
    if (first == std::string::npos) throw std::out_of_range("language button without a code: " + name);
    const std::size_t second = name.find('_', first + 1);
    // "Btn_de" has its first "_" at 3 and no second, so the rest, "de", is taken; "Btn_de_big" has
    // a second at 6, so the length is 6 - 3 - 1 = 2 and the result is again "de".
    return name.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}
}  // namespace

LanguagePopup::LanguagePopup()
    : languageStringMap{
          {Language::English, "en"},
          {Language::German, "de"},
          {Language::French, "fr"},
          {Language::Spanish, "es"},
          {Language::Polish, "pl"},
          {Language::Italian, "it"},
          {Language::Swedish, "sv"},
          {Language::Portuguese, "pt"},
          {Language::Ukrainian, "uk"},
          {Language::Chinese, "zh"},
          {Language::ChineseSimplified, "zh"},
          {Language::ChineseTraditional, "zh"},
          {Language::Korean, "ko"},
          {Language::Russian, "ru"},
          {Language::Turkish, "tr"},
          {Language::Japanese, "ja"},
          {Language::Dutch, "nl"},
      } {}

void LanguagePopup::Show() {
    InitView();
    ShowPopup();
}

void LanguagePopup::CloseHandler() {
    PlayButtonSound();
    Hide();
}

void LanguagePopup::InitView() {
    const Translator* translator = Translator::Instance();
    // Without a translator the marker goes by English.
    const Language current = translator ? translator->currentLanguage : Language::English;
    std::string code;
    for (const auto& [language, entryCode] : languageStringMap)
        if (language == current) {
            code = entryCode;
            break;
        }
    // An empty code is found in every name, so a language the map lacks would otherwise put the
    // marker on the first button.
    if (code.empty()) return;
    for (const eng::Ref<eng::Button>& ref : languageButtons) {
        eng::Button* btn = ref.Get();
        if (btn && btn->node().Name().find(code) != std::string::npos) {
            setSelectorOn(*btn);
            return;
        }
    }
}

void LanguagePopup::setSelectorOn(eng::Button& btn) {
    eng::Node* marker = buttonSelect.Get();
    if (!marker) return;
    marker->SetParent(&btn.node(), true);
    // Set after the reparenting because it is relative to the parent: the marker lands on the
    // button's own origin, whatever offset it had before.
    marker->localPosition = {0.f, 0.f};
}

void LanguagePopup::OnLanguageClick(eng::Button& btn) {
    setSelectorOn(btn);
    const std::string code = CodeOf(btn.node().Name());
    // A code the map lacks gives the map's default, English.
    Language language = Language::English;
    for (const auto& [entry, entryCode] : languageStringMap)
        if (entryCode == code) {
            language = entry;
            break;
        }
    if (Translator* translator = Translator::Instance()) translator->ChangeLocalization(language);
}
