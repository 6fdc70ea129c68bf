#pragma once
#include "audio/SoundState.h"
#include "engine/core/Component.h"
#include "engine/anim/Tween.h"

namespace eng {
class AudioClip;
class AudioMixer;
class AudioSource;
}  // namespace eng

// The music and the two mixer levels, "musicVol" and "effectsVol", in
// decibels, and the three-way sound state, which with the device's two
// volume sliders makes the levels (the table is in SoundMix.h). One controller lives in the app's
// context (see AudioServices), which hands it out as Instance. The stored
// state is read once, when the controller is created.
class AudioController : public eng::Behaviour<AudioController> {
public:
    static constexpr const char* MUSIC_VOLUME = "musicVol";
    static constexpr const char* EFFECTS_VOLUME = "effectsVol";

    // The controller of the app's context; nullptr when there is none.
    [[nodiscard]] static AudioController* Instance();

    eng::AudioMixer* masterMixer = nullptr;  // the engine's mixer when the scene leaves it empty
    const eng::AudioClip* menuMusic = nullptr;
    eng::AudioSource* musicAudioSource = nullptr;
    float musicFadeDuration = 0.2f;
    float muteVolume = -80.f;
    // The levels SoundsON restores: the mixer's levels when the controller was created.
    float maxMusicVol = 0.f;
    float maxEffectsVol = 0.f;

    // Applies the state to the mixer and writes it into the save record
    // without saving it; the next save of the record stores it. The music
    // fades on real time, from whatever level it has, so a state picked
    // during a fade turns that fade around without a jump.
    void SetSoundState(int state);
    // The state as it sounds with the device's sliders: a slider at 0 reads
    // as the nearest state. The sound button shows it and moves on from it.
    [[nodiscard]] SoundState HeardState() const;
    // The step of the music fade.
    void UpdateMusicVolume(float level);
    [[nodiscard]] SoundState CurrentState() const { return currentState; }

protected:
    void Awake() override;

private:
    [[nodiscard]] eng::AudioMixer& Mixer();
    [[nodiscard]] float Level(const char* name);
    void FadeMusicTo(float level);

    SoundState currentState = SoundState::SoundsON;
    eng::Tween fade_;
    float fadeTarget_ = 0.f;
};
