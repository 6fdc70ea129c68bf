#include "audio/SoundsButton.h"

#include "audio/AudioController.h"
#include "audio/SfxPlayer.h"
#include "engine/core/Node.h"
#include "engine/render/Image.h"

void SoundsButton::Start() {
    if (!image) image = node().GetComponent<eng::Image>();
    // The controller's state wins over the button's own, which counts only when there is no
    // controller.
    if (AudioController* controller = AudioController::Instance())
        ChangeState(static_cast<int>(controller->CurrentState()));
    else
        ChangeState(currentState);
}

void SoundsButton::ChangeState() {
    // The state changes before the click plays, so the press that enters EffectsOFF is already
    // muted and the one that returns to SoundsON is heard.
    ChangeState(-1);
    SfxPlayer::PlayButton();
}

void SoundsButton::ChangeState(int state) {
    const int count = static_cast<int>(sprites.size());
    if (state == -1) state = (currentState + 1) % count;
    currentState = state;
    AudioController* controller = AudioController::Instance();
    if (controller) {
        controller->SetSoundState(state);
        // With a volume slider at 0 the button shows, and moves on from, the
        // state the sound reads as; at the sliders' defaults that is `state`.
        if (state >= 0 && state < count) currentState = static_cast<int>(controller->HeardState());
    }
    // A state the button has no picture for keeps the picture it shows.
    if (image && currentState >= 0 && currentState < count)
        image->sprite = sprites[static_cast<std::size_t>(currentState)];
}
