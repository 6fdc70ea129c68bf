#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "localization/Language.h"
#include "ui/Popup.h"

namespace eng {
class Button;
}

// Lets the player pick one of the languages. Each language button's object
// is named "<anything>_<code>" ("Btn_de"); a tap switches every label at once
// and moves the marker onto the button. The popup stays open, plays no sound
// and stores nothing: the choice lasts for this run.
class LanguagePopup : public PopupBehaviour<LanguagePopup> {
public:
    LanguagePopup();

    // The marker that frames the current language's button.
    eng::Ref<eng::Node> buttonSelect;
    std::vector<eng::Ref<eng::Button>> languageButtons;
    // The translator's languages in its order, each with its code. The three
    // Chinese values share "zh", so a lookup by code gives plain Chinese.
    std::vector<std::pair<Language, std::string>> languageStringMap;

    void Show();
    void CloseHandler();
    // Throws std::out_of_range for a button whose name has no "_".
    void OnLanguageClick(eng::Button& btn);
    // Puts the marker on the first button whose name holds the current
    // language's code.
    void InitView();
    void setSelectorOn(eng::Button& btn);
};
