#pragma once
#include "engine/core/Component.h"

namespace eng {
class AudioClip;
class AudioSource;
}  // namespace eng

// The interface sounds: start, pause, game over and the button click, each
// played once on the player's own source, overlapping whatever plays.
class SfxPlayer : public eng::Behaviour<SfxPlayer> {
public:
    // The player of the app's context (see AudioServices); nullptr when
    // there is none or before its first frame.
    [[nodiscard]] static SfxPlayer* Instance();

    const eng::AudioClip* startSound = nullptr;
    const eng::AudioClip* pauseSound = nullptr;
    const eng::AudioClip* gameOverSound = nullptr;
    const eng::AudioClip* buttonSound = nullptr;

    void playStartSound() { Play(startSound); }
    void playPauseSound() { Play(pauseSound); }
    void playGameOverSound() { Play(gameOverSound); }
    void playButtonSound() { Play(buttonSound); }

    // Plays through the current player when there is one.
    static void PlayButton() {
        if (SfxPlayer* player = Instance()) player->playButtonSound();
    }

protected:
    void Start() override;

private:
    void Play(const eng::AudioClip* clip);
    eng::AudioSource* source_ = nullptr;
};
