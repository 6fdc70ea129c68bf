#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "localization/Language.h"

namespace eng {
class FontFace;
class Label;
}  // namespace eng
class Translator;

// What both localized labels share: the key, the label of the same object
// (taken on the first frame), and the listener on LANGUAGE_CHANGED from the
// label's creation to its destruction. A label says only which font a
// language wants and whether it shows the key's text.
class LocalizedLabel : public eng::Component {
public:
    // Sets the font, then the text; logs "Translator not initialized!" and
    // stops at the first step that cannot be done yet (no translator or
    // label; for the text, no current table).
    void TryTranslate();
    void OnLanguageChanged() { TryTranslate(); }

    std::string key;
    eng::Label* textFeild = nullptr;  // a component of the same object, taken on the first frame
    eng::Connection LanguageChangedAction;

protected:
    LocalizedLabel() = default;
    // A copy finds its own label on its first frame and registers its own listener.
    LocalizedLabel(const LocalizedLabel& other) : Component(other), key(other.key) {}

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The label has just been found (the scene's font is still on it).
    virtual void OnLabelFound() {}
    [[nodiscard]] virtual eng::FontFace* FontFor(Language language) const = 0;
    [[nodiscard]] virtual bool ShowsKey() const { return true; }
};

// The base of a localized label class: supplies the copy that cloning needs.
template <class Derived>
class LocalizedLabelBehaviour : public LocalizedLabel {
private:
    [[nodiscard]] std::unique_ptr<eng::Component> CloneComponent() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};
