/*
 * Saves the label's font when the label is found and returns it for languages without a script
 * face.
 */
#include "localization/LocalizedText.h"

#include "engine/render/Label.h"
#include "localization/LanguageFonts.h"

void LocalizedText::OnLabelFound() { sceneFont_ = textFeild->font; }

eng::FontFace* LocalizedText::FontFor(Language language) const {
    eng::FontFace* scriptFace = LanguageFonts::ScriptFaceOf(language);
    return scriptFace ? scriptFace : sceneFont_;
}
