// The three-way sound state of the record with the device's two sliders.
#include <gtest/gtest.h>

#include "audio/SoundMix.h"

namespace {
constexpr SoundState On = SoundState::SoundsON;
constexpr SoundState MusicOff = SoundState::MusicOFF;
constexpr SoundState AllOff = SoundState::EffectsOFF;

TEST(SoundMixTest, TheStateAndTheSlidersGiveTheLevelsAndTheStateTheyReadAs) {
    struct Case {
        SoundState state;
        int music, effects;
        SoundLevels heard;
        SoundState readAs;
    };
    const Case cases[] = {
        // At the sliders' defaults every state is itself.
        {On, 100, 100, {100, 100}, On},
        {MusicOff, 100, 100, {0, 100}, MusicOff},
        {AllOff, 100, 100, {0, 0}, AllOff},
        // The button switches off what the sliders set.
        {On, 60, 30, {60, 30}, On},
        {MusicOff, 60, 30, {0, 30}, MusicOff},
        {AllOff, 60, 30, {0, 0}, AllOff},
        // A slider at 0 reads as the nearest state.
        {On, 0, 100, {0, 100}, MusicOff},
        {On, 0, 0, {0, 0}, AllOff},
        {MusicOff, 40, 0, {0, 0}, AllOff},
        // Music on with the effects off has no state of its own: all on.
        {On, 100, 0, {100, 0}, On},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.state)) + " " + std::to_string(c.music) + " " +
                     std::to_string(c.effects));
        EXPECT_EQ(LevelsFor(c.state, c.music, c.effects), c.heard);
        EXPECT_EQ(ReadAs(c.state, c.music, c.effects), c.readAs);
    }
}

TEST(SoundMixTest, RaisingASliderFromSilenceLetsItBeHeard) {
    struct Case {
        bool music;  // which slider moved
        SoundState state;
        int musicSlider, effectsSlider;
        SoundState after;
    };
    const Case cases[] = {
        {true, MusicOff, 50, 100, On}, {true, AllOff, 50, 100, On},        {true, On, 0, 100, MusicOff},
        {true, On, 0, 0, AllOff},      {false, AllOff, 100, 40, MusicOff}, {false, MusicOff, 100, 0, AllOff},
        {false, On, 100, 0, On},       {false, On, 0, 30, MusicOff},
    };
    for (const Case& c : cases) {
        const SoundState after = c.music ? AfterMusicSlider(c.state, c.musicSlider, c.effectsSlider)
                                         : AfterEffectsSlider(c.state, c.musicSlider, c.effectsSlider);
        EXPECT_EQ(after, c.after) << (c.music ? "music " : "effects ") << static_cast<int>(c.state);
    }
}

TEST(SoundMixTest, PercentagesMakeDecibelsFromSilenceToTheFullLevel) {
    EXPECT_EQ(PercentToDecibels(100, -3.f, -80.f), -3.f);
    EXPECT_EQ(PercentToDecibels(0, -3.f, -80.f), -80.f);
    float last = -80.f;
    for (int p = 10; p <= 100; p += 10) {
        const float level = PercentToDecibels(p, 0.f, -80.f);
        EXPECT_GT(level, last) << p;
        last = level;
    }
    EXPECT_NEAR(PercentToDecibels(50, 0.f, -80.f), -12.04f, 0.01f);
}

}  // namespace
