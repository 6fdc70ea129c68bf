#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class LanguagePopup;

// The settings screen: back to the menu, the language popup, three links and
// a hidden control that erases all progress after SECRET_TAPS taps, each
// within SECRET_GAP seconds of the last.
class SettingsScreen : public eng::Behaviour<SettingsScreen> {
public:
    static constexpr float SECRET_GAP = 0.5f;

    eng::Ref<LanguagePopup> languagePopup;
    // Set once the screen has started leaving; Back does nothing more.
    bool stopped = false;
    int secretClickedCount = 0;
    // Seconds since the scene loaded, of the last tap on the hidden control.
    float secretClicketAt = 0.f;
    int secretTaps;

    SettingsScreen();

    void BackButton();
    void LanguageButton();
    void PrivacyButton();
    void FacebookButton();
    void MailButton();
    void SecretButton();
    void Stop() { stopped = true; }
    [[nodiscard]] static std::string MyEscapeURL(std::string_view url);

protected:
    void Update() override;

private:
    [[nodiscard]] float SinceSceneLoad() const;
};
