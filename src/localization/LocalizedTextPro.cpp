/*
 * Resolves a language to a font face through a map built from the per-script pointers, with
 * fontMain for a language the map lacks. Awake stores the map before it runs the base Awake, so
 * script pointers changed after that no longer affect GetFont.
 */
#include "localization/LocalizedTextPro.h"

// fontMap is left out, so a copy starts with an empty map and builds its own in Awake.
LocalizedTextPro::LocalizedTextPro(const LocalizedTextPro& other)
    : LocalizedLabelBehaviour(other),
      fontMain(other.fontMain),
      fontZh(other.fontZh),
      fontKo(other.fontKo),
      fontJp(other.fontJp) {}

std::map<Language, eng::FontFace*> LocalizedTextPro::ScriptFonts() const {
    return {
        {Language::Chinese, fontZh},
        {Language::ChineseSimplified, fontZh},
        {Language::ChineseTraditional, fontZh},
        {Language::Korean, fontKo},
        {Language::Japanese, fontJp},
    };
}

void LocalizedTextPro::Awake() {
    fontMap = ScriptFonts();
    LocalizedLabel::Awake();
}

eng::FontFace* LocalizedTextPro::GetFont(Language language) const {
    const auto find = [&](const std::map<Language, eng::FontFace*>& fonts) {
        const auto it = fonts.find(language);
        return it != fonts.end() ? it->second : fontMain;
    };
    // Before Awake (a label not shown yet) the map is not made: the one Awake will make.
    return fontMap.empty() ? find(ScriptFonts()) : find(fontMap);
}
