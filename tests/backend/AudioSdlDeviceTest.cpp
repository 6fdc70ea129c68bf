#include <cstdlib>
#include <memory>
#include <string>

#include "engine/Audio.h"
#include "engine/AudioSource.h"
#include "engine/EngineFixture.h"
#include "engine/Log.h"
#include "engine/Synth.h"
#include "engine/backend/sdl/SdlAudioDevice.h"

namespace {
using eng::SdlAudioDevice;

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
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (had_) setenv(name_, old_.c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

class AudioSdlDeviceTest : public EngineTest {};

TEST_F(AudioSdlDeviceTest, PlaysThroughTheMixerWithGroupLevels) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    auto owned = std::make_unique<SdlAudioDevice>();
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
    if (!device->IsOpen()) GTEST_SKIP() << "no dummy audio driver here";
    EXPECT_EQ(engine.audio().VoiceCount(), static_cast<std::size_t>(SdlAudioDevice::INITIAL_CHANNELS + 5));

    engine.audio().mixer().SetFloat("musicVol", -6.0206f);
    Frames(1);
    // The music is the first voice the device started.
    eng::VoiceId first = 0;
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

TEST_F(AudioSdlDeviceTest, WithoutASoundDeviceItLogsOnceAndKeepsTime) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    const std::size_t linesBefore = eng::Log::Lines().size();
    engine.audio().SetDevice(std::make_unique<SdlAudioDevice>());
    EXPECT_FALSE(engine.audio().device().IsOpen());
    const eng::AudioClip& clip = engine.audio().AddClip(Tune());
    auto* source = engine.CreateNode("sfx")->AddComponent<eng::AudioSource>();
    source->PlayOneShot(clip);
    source->PlayOneShot(clip);
    Frames(1);
    EXPECT_TRUE(source->isPlaying());
    Seconds(0.5f);
    EXPECT_FALSE(source->isPlaying());
    ASSERT_EQ(eng::Log::Lines().size(), linesBefore + 1);
    EXPECT_EQ(eng::Log::Lines().back().rfind("Audio: no sound device", 0), 0u);
}
}  // namespace
