#pragma once
#include "audio/SoundState.h"

// How the three-way sound state of the record and the device's two volume
// sliders make the levels that sound. The record keeps only the state, so a
// record stays one of its three values whatever the sliders say:
//
// | state      | music plays at | effects play at |
// |------------|----------------|-----------------|
// | SoundsON   | music slider   | effects slider  |
// | MusicOFF   | silence        | effects slider  |
// | EffectsOFF | silence        | silence         |
//
// What the sound button shows, and moves on from, is the state the levels
// read as: music heard reads SoundsON; only effects heard, MusicOFF; nothing
// heard, EffectsOFF. So a slider at 0 reads as the nearest state, and music on
// with the effects slider at 0, which has no state of its own, reads as
// SoundsON. The record keeps the state the button or a slider set; the
// sliders alone, read from the device's file, never change it.
struct SoundLevels {
    int musicPercent = 0;
    int effectsPercent = 0;
    bool operator==(const SoundLevels&) const = default;
};

[[nodiscard]] SoundLevels LevelsFor(SoundState state, int musicSlider, int effectsSlider);
[[nodiscard]] SoundState ReadAs(SoundState state, int musicSlider, int effectsSlider);
// The state after a slider moved to `percent`: raising a slider from
// silence lets its sound be heard (music: all on; effects: music off becomes
// the least that sounds them), lowering one keeps the state and reads it anew.
[[nodiscard]] SoundState AfterMusicSlider(SoundState state, int musicSlider, int effectsSlider);
[[nodiscard]] SoundState AfterEffectsSlider(SoundState state, int musicSlider, int effectsSlider);
// The level in decibels that plays a slider's percentage of `full`, the level
// at 100 %: `full` exactly at 100, `mute` at 0, equal steps of loudness between.
[[nodiscard]] float PercentToDecibels(int percent, float full, float mute);
