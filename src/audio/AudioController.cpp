#include "audio/AudioController.h"

#include "audio/AudioServices.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Installed.h"
#include "progress/SaveManager.h"
#include "progress/VitrellBlocksSave.h"

AudioController* AudioController::Instance() {
    const AudioServices* audio = eng::Installed<AudioServices>::Current();
    return audio ? audio->controller() : nullptr;
}

void AudioController::Awake() {
    musicAudioSource = node().GetComponent<eng::AudioSource>();
    maxMusicVol = Level(MUSIC_VOLUME);
    maxEffectsVol = Level(EFFECTS_VOLUME);
    if (musicAudioSource && menuMusic) {
        musicAudioSource->clip = menuMusic;
        musicAudioSource->Play();
    }
    SetSoundState(SaveManager<VitrellBlocksSave>::Instance().model.soundState);
}

void AudioController::SetSoundState(int state) {
    eng::AudioMixer& mixer = Mixer();
    currentState = static_cast<SoundState>(state);
    SaveManager<VitrellBlocksSave>::Instance().model.soundState = state;
    switch (currentState) {
    case SoundState::EffectsOFF:
        mixer.SetFloat(EFFECTS_VOLUME, muteVolume);
        // Reached from MusicOFF the music is silent or on its way there, and
        // that fade runs on; a stored EffectsOFF read at start-up must not
        // leave the music playing.
        if (!(fade_.IsActive() && fadeTarget_ == muteVolume)) FadeMusicTo(muteVolume);
        break;
    case SoundState::MusicOFF: FadeMusicTo(muteVolume); break;
    case SoundState::SoundsON:
        FadeMusicTo(maxMusicVol);
        mixer.SetFloat(EFFECTS_VOLUME, maxEffectsVol);
        break;
    }
}

void AudioController::UpdateMusicVolume(float level) { Mixer().SetFloat(MUSIC_VOLUME, level); }

eng::AudioMixer& AudioController::Mixer() {
    if (!masterMixer) masterMixer = &node().engine().audio().mixer();
    return *masterMixer;
}

float AudioController::Level(const char* name) {
    float level = 0.f;
    Mixer().GetFloat(name, level);
    return level;
}

void AudioController::FadeMusicTo(float level) {
    eng::Tween::Kill(fade_);
    const float from = Level(MUSIC_VOLUME);
    if (from == level) return;
    fadeTarget_ = level;
    fade_ = eng::Tween::Value(this, from, level, musicFadeDuration, [this](float v) { UpdateMusicVolume(v); })
                .SetIgnoreTimeScale(true);
}
