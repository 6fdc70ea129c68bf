/*
 * Checks the mixer's group levels and the record kept by the silent audio device. Levels are set
 * and read by group name in decibels and turned into a linear gain by group index; bad input must
 * be refused without touching what is stored. The device tests start far more sounds than it keeps
 * and work out from the voice ids which ones must be left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/NullAudioDevice.h"

namespace {
using eng::AudioMixer;

struct LevelCase {
    float set;
    float get;   // the level read back (kept within -80..20)
    float gain;  // 10^(dB/20), 0 at -80
};

TEST(AudioMixerTest, LevelsReadBackAndGiveTheirGain) {
    // The level is clamped before the gain is taken: 40 becomes 20 and gives 10^(20/20) = 10,
    // while -200 becomes -80, which gives exact silence and not 10^-4.
    const LevelCase cases[] = {
        {0.f, 0.f, 1.f},           {-6.0206f, -6.0206f, 0.5f}, {-20.f, -20.f, 0.1f}, {-79.9f, -79.9f, 1.0116e-4f},
        {-80.f, -80.f, 0.f},       {-200.f, -80.f, 0.f},       {6.f, 6.f, 1.99526f}, {40.f, 20.f, 10.f},
    };
    AudioMixer mixer;
    mixer.AddGroup("musicVol");
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.set);
        ASSERT_TRUE(mixer.SetFloat("musicVol", c.set));
        // Lies outside the range of levels, so a read that leaves it unwritten cannot pass.
        float level = 123.f;
        ASSERT_TRUE(mixer.GetFloat("musicVol", level));
        EXPECT_FLOAT_EQ(level, c.get);
        // The tolerance scales with the gain, so for a gain of 0 it is 0 and the silence must be
        // exact.
        EXPECT_NEAR(mixer.Gain(mixer.FindGroup("musicVol")), c.gain, c.gain * 1e-4f);
        if (c.gain > 0.f) {
            EXPECT_NEAR(AudioMixer::GainToDecibels(c.gain), c.get, 1e-3f);
        }
    }
    EXPECT_FLOAT_EQ(AudioMixer::GainToDecibels(0.f), AudioMixer::MIN_DECIBELS);
}

TEST(AudioMixerTest, UnknownNamesAndBadLevelsChangeNothing) {
    eng::AudioSystem audio;  // comes with the two groups the game uses
    AudioMixer& mixer = audio.mixer();
    ASSERT_TRUE(mixer.SetFloat("effectsVol", -12.f));
    // NaN compares false with both ends of a range, so clamping would not catch it; it has to be
    // refused by itself.
    EXPECT_FALSE(mixer.SetFloat("effectsVol", std::nanf("")));
    EXPECT_FALSE(mixer.SetFloat("voiceVol", 0.f));
    float level = 5.f;
    EXPECT_FALSE(mixer.GetFloat("voiceVol", level));
    EXPECT_FLOAT_EQ(level, 5.f);
    ASSERT_TRUE(mixer.GetFloat("effectsVol", level));
    EXPECT_FLOAT_EQ(level, -12.f);
    ASSERT_TRUE(mixer.GetFloat("musicVol", level));
    EXPECT_FLOAT_EQ(level, 0.f);
    EXPECT_FLOAT_EQ(mixer.Gain(-1), 1.f) << "no group plays at full gain";
}

// The null device keeps the most recent starts, oldest first, however many
// there were.
TEST(NullAudioDeviceTest, KeepsTheLatestStartsInOrder) {
    eng::NullAudioDevice device;
    const eng::AudioClip clip("tick", 1, std::vector<float>(10, 0.f));
    const std::size_t max = eng::NullAudioDevice::MAX_RECORDS;
    // Below the limit, exactly at it, a little past it, and past it several times over.
    for (const std::size_t starts : {std::size_t{3}, max, max + 45, 3 * max + 7}) {
        SCOPED_TRACE(starts);
        device.ClearPlays();
        eng::VoiceId first = 0;
        for (std::size_t i = 0; i < starts; ++i) {
            eng::VoiceParams params;
            params.time = static_cast<double>(i);
            const eng::VoiceId id = device.Play(clip, params);
            // Ids may run on from the round before, so the first one is noted each time. With max
            // + 45 starts the oldest record kept is then first + 45.
            if (i == 0) first = id;
        }
        const auto& plays = device.Plays();
        ASSERT_EQ(plays.size(), std::min(starts, max));
        for (std::size_t k = 0; k < plays.size(); ++k)
            EXPECT_EQ(plays[k].voice, first + (starts - plays.size()) + k) << k;
        EXPECT_EQ(device.Plays()[0].voice, plays[0].voice) << "reading them again keeps the order";
    }
}
}  // namespace
