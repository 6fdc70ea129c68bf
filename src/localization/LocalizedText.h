#pragma once
#include "localization/LocalizedLabel.h"

// Shows the translation of `key` on the plain text label of its object, and
// translates again at every language change.
//
// A plain label keeps the font the scene gave it, except while Chinese,
// Korean or Japanese is current: that text is drawn in the script's own face,
// since the scene's font has no glyphs for it.
class LocalizedText : public LocalizedLabelBehaviour<LocalizedText> {
protected:
    void OnLabelFound() override;
    [[nodiscard]] eng::FontFace* FontFor(Language language) const override;

private:
    eng::FontFace* sceneFont_ = nullptr;  // the label's font as the scene set it
};
