#pragma once
#include <any>
#include <map>
#include <string>

#include "engine/Component.h"
#include "localization/EventAction.h"
#include "localization/Language.h"
#include "localization/LanguageFonts.h"

namespace eng {
class FontFace;
class Label;
}  // namespace eng

// The localized rich-text label: sets its label's font for the current
// language and, when `key` is set, the translation of the key. A label with
// an empty key shows text the game's code sets (a score, say) and only
// follows the language's font.
//
// The fonts default to the game's faces per script; a scene may set others
// before the label is created, when the font map is made from them.
class LocalizedTextPro : public eng::Behaviour<LocalizedTextPro> {
public:
    LocalizedTextPro() = default;
    // A copy finds its own label on its first frame and registers its own listener.
    LocalizedTextPro(const LocalizedTextPro& other);

    // Sets the font, then the text; logs "Translator not initialized!" and
    // stops at the first step that cannot be done yet.
    void TryTranslate();
    void OnLanguageChanged(const std::any& argument);
    // The font for a language: its entry in fontMap, else fontMain.
    [[nodiscard]] eng::FontFace* GetFont(Language language) const;

    std::string key;
    eng::Label* textFeild = nullptr;  // taken on the first frame
    EventAction LanguageChangedAction;

    eng::FontFace* fontMain = &LanguageFonts::Main();
    eng::FontFace* fontZh = &LanguageFonts::Chinese();
    eng::FontFace* fontKo = &LanguageFonts::Korean();
    eng::FontFace* fontJp = &LanguageFonts::Japanese();
    std::map<Language, eng::FontFace*> fontMap;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
