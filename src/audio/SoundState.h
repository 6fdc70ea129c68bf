#pragma once
#include <cstdint>

// What the sound button has switched off. The values are stored in the save
// record, so they never change.
enum class SoundState : std::int32_t {
    SoundsON = 0,
    MusicOFF = 1,
    EffectsOFF = 2,  // the effects as well as the music
};
