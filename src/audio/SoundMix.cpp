/*
 * Converts between the sound state, the slider percentages and decibels, as pure functions without
 * stored state. LevelsFor gives the levels, ReadAs turns them back into a state, and both slider
 * functions end in ReadAs.
 */
#include "audio/SoundMix.h"

#include <algorithm>
#include <cmath>

SoundLevels LevelsFor(SoundState state, int musicSlider, int effectsSlider) {
    switch (state) {
        case SoundState::SoundsON:
            return {musicSlider, effectsSlider};
        case SoundState::MusicOFF:
            return {0, effectsSlider};
        case SoundState::EffectsOFF:
            return {0, 0};
    }
    // Reached only by a value outside the enum, which sounds like SoundsON.
    return {musicSlider, effectsSlider};
}

SoundState ReadAs(SoundState state, int musicSlider, int effectsSlider) {
    // SoundsON with music at 0 and effects at 30 gives levels 0 and 30, which read as MusicOFF.
    const SoundLevels heard = LevelsFor(state, musicSlider, effectsSlider);
    if (heard.musicPercent > 0) return SoundState::SoundsON;
    if (heard.effectsPercent > 0) return SoundState::MusicOFF;
    return SoundState::EffectsOFF;
}

SoundState AfterMusicSlider(SoundState state, int musicSlider, int effectsSlider) {
    if (musicSlider > 0) return SoundState::SoundsON;
    return ReadAs(state, musicSlider, effectsSlider);
}

SoundState AfterEffectsSlider(SoundState state, int musicSlider, int effectsSlider) {
    // From EffectsOFF with effects raised to 50, the state becomes MusicOFF and the levels 0 and
    // 50, even if the music slider is above 0.
    if (effectsSlider > 0 && state == SoundState::EffectsOFF) state = SoundState::MusicOFF;
    return ReadAs(state, musicSlider, effectsSlider);
}

float PercentToDecibels(int percent, float full, float mute) {
    if (percent <= 0) return mute;
    if (percent >= 100) return full;
    // Loudness, not amplitude, in equal steps: each 10 % is about 4 dB.
    const float level = full + 40.f * std::log10(static_cast<float>(percent) / 100.f);
    // With full at -10 and mute at -80, 1 % works out to -90 and is held at -80, so no slider step
    // is quieter than mute.
    return std::max(level, mute);
}
