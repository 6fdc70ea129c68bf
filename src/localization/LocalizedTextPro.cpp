#include "localization/LocalizedTextPro.h"

LocalizedTextPro::LocalizedTextPro(const LocalizedTextPro& other)
    : LocalizedLabelBehaviour(other),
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
    LocalizedLabel::Awake();
}

eng::FontFace* LocalizedTextPro::GetFont(Language language) const {
    auto it = fontMap.find(language);
    return it != fontMap.end() ? it->second : fontMain;
}
