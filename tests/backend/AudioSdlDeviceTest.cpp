/*
 * Runs the SDL audio device inside an engine, mostly on SDL's dummy driver, which needs no sound
 * hardware. Each test sets the driver variable before it creates the device, hands the device to
 * the engine and keeps a plain pointer to look inside. The tests then advance frames and compare
 * voices, channel volumes and the state of the output; those that need an open device skip when
 * the dummy driver is not there.
 */
#include <SDL.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/EngineFixture.h"
#include "engine/core/Log.h"
#include "engine/audio/Synth.h"
#include "engine/backend/sdl/SdlAudioDevice.h"

namespace {
using eng::SdlAudioDevice;

// The length matters to the tests: at 0.3 s the tune is still playing after one frame and is over
// after the 0.4 s or 0.5 s they let pass.
eng::AudioClip Tune() {
    eng::Tone tone;
    tone.wave = eng::Wave::Triangle;
    tone.frequency = 330.f;
    tone.duration = 0.3f;
    return eng::Synth(0.5f).Add(tone).ToClip("tune", eng::SampleFormat::Int16);
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The comma joins both assignments under the if. The old value is copied, since the setenv
        // below may invalidate the pointer getenv returned.
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        // had_ tells a variable that was set to an empty text from one that was not set at all,
        // which must be removed again.
        if (had_) setenv(name_, old_.c_str(), 1);
        else unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass literals.
    const char* name_;
    std::string old_;
    bool had_ = false;
};

// A streamed ramp that counts the frames read from it.
struct Ramp : eng::StreamSource {
    struct Stream : eng::SampleStream {
        // Refers back to the source, which must therefore outlive its streams.
        const Ramp& ramp;
        explicit Stream(const Ramp& r) : ramp(r) {}
        void Read(std::span<std::int16_t> samples) override {
            // The counter belongs to the source, so all its streams advance it together. The
            // remainder keeps samples within 0 to 1999, inside the 16-bit range.
            for (std::int16_t& s : samples) s = static_cast<std::int16_t>(ramp.read++ % 2000);
        }
    };
    // Mutable because streams hold the source as const, and atomic because the test reads it while
    // SDL's audio thread may be pulling samples.
    mutable std::atomic<std::size_t> read{0};
    [[nodiscard]] std::unique_ptr<eng::SampleStream> Open() const override { return std::make_unique<Stream>(*this); }
};

class AudioSdlDeviceTest : public EngineTest {};

TEST_F(AudioSdlDeviceTest, PlaysThroughTheMixerWithGroupLevels) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    auto owned = std::make_unique<SdlAudioDevice>();
    // Taken before the move: the engine owns the device from the next line on.
    SdlAudioDevice* device = owned.get();
    engine.audio().SetDevice(std::move(owned));
    const eng::AudioClip& clip = engine.audio().AddClip(Tune());
    auto* music = engine.CreateNode("music")->AddComponent<eng::AudioSource>();
    music->outputGroup = "musicVol";
    music->clip = &clip;
    music->loop = true;
    music->volume = 0.5f;
    music->Play();
    // More overlapping sounds than the first channels hold.
    auto* effects = engine.CreateNode("effects")->AddComponent<eng::AudioSource>();
    for (int i = 0; i < SdlAudioDevice::INITIAL_CHANNELS + 4; ++i) effects->PlayOneShot(clip);
    Frames(1);
    ASSERT_TRUE(music->isPlaying());
    // Comes after the isPlaying check, which has to hold even without an open device.
    if (!device->IsOpen()) GTEST_SKIP() << "no dummy audio driver here";
    // INITIAL_CHANNELS + 4 effects and the one music voice.
    EXPECT_EQ(engine.audio().VoiceCount(), static_cast<std::size_t>(SdlAudioDevice::INITIAL_CHANNELS + 5));

    // -6.0206 dB is a factor of 10^(-6.0206 / 20) = 0.5. With the source's own 0.5, a quarter of
    // SDL_mixer's full volume of 128 is left, 32.
    engine.audio().mixer().SetFloat("musicVol", -6.0206f);
    Frames(1);
    // The music is the first voice the device started.
    eng::VoiceId first = 0;
    // The engine's voices do not show their device ids here, so ids are tried upwards from 1;
    // ChannelVolume is negative for one that is not playing.
    for (eng::VoiceId v = 1; v < (1u << 12) && !first; ++v)
        if (device->ChannelVolume(v) >= 0) first = v;
    ASSERT_NE(first, 0u);
    EXPECT_EQ(device->ChannelVolume(first), 32) << "0.5 x 0.5 of 128";
    music->Stop();
    effects->Stop();
    Frames(1);
    EXPECT_FALSE(device->IsPlaying(first));
    EXPECT_EQ(engine.audio().VoiceCount(), 0u);
}

// A streamed clip is read as it plays, at its voice's level, and a voice that
// does not loop ends after the clip's frames.
TEST_F(AudioSdlDeviceTest, StreamedClipsAreReadAsTheyPlay) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    auto owned = std::make_unique<SdlAudioDevice>();
    SdlAudioDevice* device = owned.get();
    engine.audio().SetDevice(std::move(owned));
    if (!device->IsOpen()) GTEST_SKIP() << "no dummy audio driver here";
    auto source = std::make_unique<Ramp>();
    // Stays valid after the move into the clip, as only the pointer to the source changes hands.
    const Ramp& ramp = *source;
    const eng::AudioClip& clip = engine.audio().AddClip(eng::AudioClip("ramp", 1, 4410, std::move(source)));
    const int group = engine.audio().mixer().AddGroup("musicVol", -6.0206f);
    eng::VoiceParams params;
    params.volume = 0.5f;
    params.group = group;
    const eng::VoiceId looping = device->Play(clip, {0.5f, group, "musicVol", true, 0.0});
    // Unlike the voice above, this one leaves looping at its default, so it has to end by itself.
    const eng::VoiceId once = device->Play(clip, params);
    ASSERT_NE(looping, 0u);
    ASSERT_NE(once, 0u);
    EXPECT_EQ(device->ChannelVolume(looping), 32) << "0.5 x 0.5 of 128";
    // SDL pulls samples in real time, so the test sleeps between frames. It stops as soon as both
    // conditions are met and gives up after 400 rounds, at least 2 seconds.
    for (int i = 0; i < 400 && (device->IsPlaying(once) || ramp.read < 3 * 4410); ++i) {
        SDL_Delay(5);
        Frames(1);
    }
    EXPECT_FALSE(device->IsPlaying(once)) << "a tenth of a second, long over";
    EXPECT_TRUE(device->IsPlaying(looping));
    // One pass of each voice would ask for 2 x 4410 = 8820 frames; 13230 shows that the looping
    // voice went round again.
    EXPECT_GE(ramp.read.load(), 3u * 4410u);
    device->Stop(looping);
    EXPECT_FALSE(device->IsPlaying(looping));
    EXPECT_EQ(device->ChannelVolume(looping), -1);
}

// With the sound switched off the output (and SDL's thread, which wakes once
// a buffer even while paused) closes after a short hold; the voices keep their
// time, and a rising level opens it again.
TEST_F(AudioSdlDeviceTest, TheOutputClosesWhileNothingCanSoundAndOpensWhenALevelRises) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    auto owned = std::make_unique<SdlAudioDevice>();
    SdlAudioDevice* device = owned.get();
    engine.audio().SetDevice(std::move(owned));
    if (!device->IsOpen()) GTEST_SKIP() << "no dummy audio driver here";
    eng::AudioMixer& mixer = engine.audio().mixer();
    // Sets every group to the given level, so no group is left that could keep the output open.
    const auto muteAll = [&mixer](float decibels) {
        for (std::size_t g = 0; g < mixer.GroupCount(); ++g) mixer.SetFloat(mixer.GroupName(static_cast<int>(g)), decibels);
    };
    const eng::AudioClip& clip = engine.audio().AddClip(Tune());
    auto* music = engine.CreateNode("music")->AddComponent<eng::AudioSource>();
    music->outputGroup = eng::AudioSystem::MUSIC_GROUP;
    music->clip = &clip;
    music->loop = true;
    music->Play();
    auto* tap = engine.CreateNode("tap")->AddComponent<eng::AudioSource>();
    tap->outputGroup = eng::AudioSystem::EFFECTS_GROUP;
    Frames(1);
    EXPECT_TRUE(device->OutputRunning());

    muteAll(-80.f);
    // Started while muted, so its 0.3 s must run down without being heard.
    tap->PlayOneShot(clip);
    Frames(1);
    EXPECT_TRUE(device->OutputRunning()) << "held a moment";
    Seconds(static_cast<float>(SdlAudioDevice::CLOSE_AFTER) + 0.1f);
    EXPECT_FALSE(device->OutputRunning());
    Seconds(0.4f);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(tap->isPlaying()) << "0.3 s of a muted tap, timed while closed";

    // Only the effects group rises; the music stays at -80 dB, so one audible group is enough to
    // open the output.
    mixer.SetFloat(eng::AudioSystem::EFFECTS_GROUP, 0.f);
    Frames(1);
    EXPECT_TRUE(device->OutputRunning());
    EXPECT_TRUE(music->isPlaying());
    muteAll(-80.f);
    Seconds(static_cast<float>(SdlAudioDevice::CLOSE_AFTER) + 0.1f);
    // An assertion, because the check after Play proves nothing unless the output was closed
    // before it.
    ASSERT_FALSE(device->OutputRunning());
    // A sound that can be heard opens the output in the call that starts it.
    eng::VoiceParams loud;
    const eng::VoiceId voice = device->Play(clip, loud);
    EXPECT_NE(voice, 0u);
    EXPECT_TRUE(device->OutputRunning());
}

TEST_F(AudioSdlDeviceTest, WithoutASoundDeviceItLogsOnceAndKeepsTime) {
    // A driver name SDL does not know makes opening the device fail.
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    const std::size_t linesBefore = eng::Log::Lines().size();
    engine.audio().SetDevice(std::make_unique<SdlAudioDevice>());
    EXPECT_FALSE(engine.audio().device().IsOpen());
    const eng::AudioClip& clip = engine.audio().AddClip(Tune());
    auto* source = engine.CreateNode("sfx")->AddComponent<eng::AudioSource>();
    source->PlayOneShot(clip);
    // A second sound, so that a message logged per sound would break the count of one line below.
    source->PlayOneShot(clip);
    Frames(1);
    EXPECT_TRUE(source->isPlaying());
    Seconds(0.5f);
    EXPECT_FALSE(source->isPlaying());
    ASSERT_EQ(eng::Log::Lines().size(), linesBefore + 1);
    // rfind from position 0 can only match at the start, so this tests the prefix and leaves the
    // rest of the message free.
    EXPECT_EQ(eng::Log::Lines().back().rfind("Audio: no sound device", 0), 0u);
}
}  // namespace
