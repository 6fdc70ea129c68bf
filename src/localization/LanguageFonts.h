#pragma once
#include "localization/Language.h"

namespace eng {
class FontFace;
}

// The game's default faces per script, found through the platform. Asking for
// a face opens nothing: the font file is read when a label first draws or
// measures with it, so a Chinese face costs nothing until Chinese is shown.
//
//   Main      "Noto Sans"         fonts-noto-core  Latin and Cyrillic languages
//   Chinese   "Noto Sans CJK SC"  fonts-noto-cjk   the three Chinese values
//   Korean    "Noto Sans CJK KR"  fonts-noto-cjk
//   Japanese  "Noto Sans CJK JP"  fonts-noto-cjk
class LanguageFonts {
public:
    [[nodiscard]] static eng::FontFace& Main();
    [[nodiscard]] static eng::FontFace& Chinese();
    [[nodiscard]] static eng::FontFace& Korean();
    [[nodiscard]] static eng::FontFace& Japanese();
    // The script face of a Chinese, Korean or Japanese language; nullptr for
    // the languages Main serves.
    [[nodiscard]] static eng::FontFace* ScriptFaceOf(Language language);
};
