/*
 * Requests faces by family name, with a language pattern for the Chinese, Korean and Japanese
 * ones. ScriptFaceOf returns null instead of Main so that the caller picks the fallback:
 * LocalizedText keeps the scene's font, while the language sheet uses Main.
 */
#include "localization/LanguageFonts.h"

#include "engine/render/FontFace.h"

eng::FontFace& LanguageFonts::Main() { return eng::FontFace::Get("Noto Sans", "fonts-noto-core"); }
eng::FontFace& LanguageFonts::Chinese() { return eng::FontFace::Get("Noto Sans CJK SC", "fonts-noto-cjk", ":lang=zh-cn"); }
eng::FontFace& LanguageFonts::Korean() { return eng::FontFace::Get("Noto Sans CJK KR", "fonts-noto-cjk", ":lang=ko"); }
eng::FontFace& LanguageFonts::Japanese() { return eng::FontFace::Get("Noto Sans CJK JP", "fonts-noto-cjk", ":lang=ja"); }

eng::FontFace* LanguageFonts::ScriptFaceOf(Language language) {
    switch (language) {
    case Language::Chinese:
    case Language::ChineseSimplified:
    case Language::ChineseTraditional: return &Chinese();
    case Language::Korean: return &Korean();
    case Language::Japanese: return &Japanese();
    default: return nullptr;
    }
}
