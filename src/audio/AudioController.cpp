/*
 * Turns the sound state and the device's sliders into mixer levels. Awake notes the mixer's levels
 * as the full ones, starts the music and applies the stored state through SetSoundState, which
 * later changes go through too. Music then reaches its level by a fade, while effects jump to
 * theirs at once.
 */
#include "audio/AudioController.h"

#include "audio/AudioServices.h"
#include "audio/SoundMix.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Installed.h"
#include "progress/DeviceSettingsStore.h"
#include "progress/SaveManager.h"
#include "progress/VitrellBlocksSave.h"

AudioController* AudioController::Instance() {
    const AudioServices* audio = eng::Installed<AudioServices>::Current();
    return audio ? audio->controller() : nullptr;
}

void AudioController::Awake() {
    musicAudioSource = node().GetComponent<eng::AudioSource>();
    // Both levels must be read before SetSoundState below changes the mixer, or a muted level
    // would be taken as the full one.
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
    int& stored = SaveManager<VitrellBlocksSave>::Instance().model.soundState;
    // A value outside the enum is kept and recorded as given, but the mixer's levels stay as they
    // are.
    if (state < 0 || state > static_cast<int>(SoundState::EffectsOFF)) {
        currentState = static_cast<SoundState>(state);
        stored = state;
        return;
    }
    // The record keeps the state as asked: the sliders are the device's and
    // change only the levels it gives (see SoundMix.h).
    const DeviceSettings& device = DeviceSettingsStore::Current();
    currentState = static_cast<SoundState>(state);
    stored = state;
    const SoundLevels levels = LevelsFor(currentState, device.musicPercent, device.effectsPercent);
    // With a full level of 0 dB and the music slider at 50 in SoundsON, the target is about -12
    // dB; in MusicOFF it is muteVolume.
    FadeMusicTo(PercentToDecibels(levels.musicPercent, maxMusicVol, muteVolume));
    mixer.SetFloat(EFFECTS_VOLUME, PercentToDecibels(levels.effectsPercent, maxEffectsVol, muteVolume));
}

SoundState AudioController::HeardState() const {
    const DeviceSettings& device = DeviceSettingsStore::Current();
    return ReadAs(currentState, device.musicPercent, device.effectsPercent);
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
    // A fade already on its way there runs on at its pace.
    if (fade_.IsActive() && fadeTarget_ == level) return;
    // The old fade must end first, or two tweens would write the same level. The new one starts
    // from the level reached: turned back at -40 dB, it climbs from -40 instead of jumping.
    eng::Tween::Kill(fade_);
    const float from = Level(MUSIC_VOLUME);
    if (from == level) return;
    fadeTarget_ = level;
    // Real time lets the fade finish even while the game's time scale is 0.
    fade_ = eng::Tween::Value(this, from, level, musicFadeDuration, [this](float v) { UpdateMusicVolume(v); })
                .SetIgnoreTimeScale(true);
}
