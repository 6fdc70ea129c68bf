#pragma once
#include <any>
#include <string>

#include "engine/Component.h"
#include "localization/EventAction.h"

namespace eng {
class FontFace;
class Label;
}  // namespace eng

// Shows the translation of `key` on the plain text label of its object, and
// translates again at every language change from its creation to its
// destruction.
//
// A plain label keeps the font the scene gave it, except while Chinese,
// Korean or Japanese is current: that text is drawn in the script's own face,
// since the scene's font has no glyphs for it.
class LocalizedText : public eng::Behaviour<LocalizedText> {
public:
    LocalizedText() = default;
    // A copy finds its own label on its first frame and registers its own listener.
    LocalizedText(const LocalizedText& other);

    // Puts the translation on the label; logs "Translator not initialized!"
    // when the translator, its current table or the label is not there yet.
    void TryTranslate();
    void OnLanguageChanged(const std::any& argument);

    std::string key;
    eng::Label* textFeild = nullptr;  // taken on the first frame
    EventAction LanguageChangedAction;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    eng::FontFace* sceneFont_ = nullptr;  // the label's font as the scene set it
};
