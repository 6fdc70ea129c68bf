#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace eng {
class AudioClip;
class AudioSource;
class Button;
class Label;
}  // namespace eng
class ScreenOverlayController;

// Asks before all progress is erased. Its object is activated, then Show
// drops the panel in from messageFromPosition with a spring over the dimmed
// screen; the buttons take taps only after BUTTONS_LOCK seconds, so a tap
// meant for the screen below cannot confirm by accident.
class ResetProgressMessage : public eng::Behaviour<ResetProgressMessage> {
public:
    static constexpr float BUTTONS_LOCK = 0.5f;

    eng::Ref<eng::Node> message;
    eng::Ref<ScreenOverlayController> screenOverlay;
    const eng::AudioClip* messageSound = nullptr;
    // Anchored positions, logical pixels.
    eng::Vec2 messageFromPosition{0.f, 480.f};
    float messageDuration = 2.5f;
    std::vector<eng::Ref<eng::Button>> buttons;
    // Shows the best score that the reset takes to 0, as it stands at Show.
    eng::Ref<eng::Label> highscoreNow;

    // The object must be active: the unlock waits on it.
    void Show();
    // Cancel: the overlay fades out and the message goes.
    void OnClose();
    // Confirm: erases all progress and returns to the main menu.
    void OnReset();
    void EnableButtons(bool state);
    [[nodiscard]] bool IsShown() const;

protected:
    void Awake() override;

private:
    eng::Routine UnlockButtons();
    eng::Ref<eng::AudioSource> audioSource_;
    // Where the scene put the panel, taken at the first Show, so a message
    // shown again while it still springs lands in the same place.
    bool hasTarget_ = false;
    eng::Vec2 target_;
};
