#include "audio/SoundsButton.h"

#include "audio/AudioController.h"
#include "audio/SfxPlayer.h"
#include "engine/core/Node.h"
#include "engine/render/Image.h"

void SoundsButton::Start() {
    if (!image) image = node().GetComponent<eng::Image>();
    if (AudioController* controller = AudioController::Instance())
        ChangeState(static_cast<int>(controller->CurrentState()));
    else
        ChangeState(currentState);
}

void SoundsButton::ChangeState() {
    ChangeState(-1);
    SfxPlayer::PlayButton();
}

void SoundsButton::ChangeState(int state) {
    const int count = static_cast<int>(sprites.size());
    if (state == -1) state = (currentState + 1) % count;
    currentState = state;
    // A state the button has no picture for keeps the picture it shows.
    if (image && state >= 0 && state < count) image->sprite = sprites[static_cast<std::size_t>(state)];
    if (AudioController* controller = AudioController::Instance()) controller->SetSoundState(state);
}
