#pragma once
#include "engine/core/Ref.h"

namespace eng {
class AudioClip;
class AudioMixer;
class Engine;
}  // namespace eng
class AudioController;
class SfxPlayer;

// The music and the interface sounds of the app's context: the audio
// controller and the effects player, each on an object of its own that is
// kept across scene loads. AudioController::Instance and SfxPlayer::Instance
// hand them out. Links, so a torn-down engine leaves them empty.
class AudioServices {
public:
    struct Clips {
        const eng::AudioClip* music = nullptr;
        const eng::AudioClip* start = nullptr;
        const eng::AudioClip* pause = nullptr;
        const eng::AudioClip* gameOver = nullptr;
        const eng::AudioClip* button = nullptr;
    };

    AudioServices() = default;
    AudioServices(const AudioServices&) = delete;
    AudioServices& operator=(const AudioServices&) = delete;
    ~AudioServices() { Shutdown(); }

    // Creates both objects, the effects player first; the controller reads the
    // stored sound state as it is created, so the record must be loaded by
    // then. Does nothing while they exist (a second start-up scene).
    void Start(eng::Engine& engine, const Clips& clips);
    // Destroys both objects, the controller first.
    void Shutdown();

    [[nodiscard]] AudioController* controller() const;
    [[nodiscard]] SfxPlayer* effects() const;

private:
    eng::Ref<AudioController> controller_;
    eng::Ref<SfxPlayer> effects_;
};
