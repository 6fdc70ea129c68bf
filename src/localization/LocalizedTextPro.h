#pragma once
#include <map>

#include "localization/LanguageFonts.h"
#include "localization/LocalizedLabel.h"

// The localized rich-text label: sets its label's font for the current
// language and, when `key` is set, the translation of the key. A label with
// an empty key shows text the game's code sets (a score, say) and only
// follows the language's font.
//
// The fonts default to the game's faces per script; a scene may set others
// before the label is created, when the font map is made from them.
class LocalizedTextPro : public LocalizedLabelBehaviour<LocalizedTextPro> {
public:
    LocalizedTextPro() = default;
    LocalizedTextPro(const LocalizedTextPro& other);

    // The font for a language: its entry in fontMap (before Awake, in the map
    // Awake will make), else fontMain.
    [[nodiscard]] eng::FontFace* GetFont(Language language) const;

    eng::FontFace* fontMain = &LanguageFonts::Main();
    eng::FontFace* fontZh = &LanguageFonts::Chinese();
    eng::FontFace* fontKo = &LanguageFonts::Korean();
    eng::FontFace* fontJp = &LanguageFonts::Japanese();
    std::map<Language, eng::FontFace*> fontMap;

protected:
    void Awake() override;
    // fontZh, fontKo and fontJp by the languages they serve.
    [[nodiscard]] std::map<Language, eng::FontFace*> ScriptFonts() const;
    [[nodiscard]] eng::FontFace* FontFor(Language language) const override { return GetFont(language); }
    [[nodiscard]] bool ShowsKey() const override { return !key.empty(); }
};
