/*
 * Plays clips through audio sources on engine nodes and reads the outcome from a silent device
 * that records each start. A source hands its sound to the engine's audio system, which combines
 * the source's volume with the gain of its mixer group and passes the result to the device. Sounds
 * end as engine frames go by, so the tests count frames of 1/60 s against clips of 0.25 and 0.5 s.
 * They also cover what happens to sounds when nodes are switched off, copied or destroyed and when
 * the device is replaced.
 */
#include <memory>

#include "EngineFixture.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/Synth.h"

namespace {
using eng::AudioSource;
using eng::NullAudioDevice;

// A short plucked note, the kind of clip an effect is.
eng::AudioClip Blip(const char* name, float seconds) {
    eng::Tone tone;
    tone.wave = eng::Wave::Square;
    tone.frequency = 660.f;
    tone.endFrequency = 990.f;
    // Half the time is the held note and the other half its release, so the sound fills the clip:
    // for 0.25 s, 0.125 s of each.
    tone.duration = seconds * 0.5f;
    tone.envelope = {0.003f, 0.04f, 0.5f, seconds * 0.5f};
    return eng::Synth(seconds).Add(tone).ToClip(name);
}

class AudioSourceTest : public EngineTest {
protected:
    AudioSourceTest() {
        auto device = std::make_unique<NullAudioDevice>();
        // The audio system takes ownership of the device, so the plain pointer is fetched before
        // the move. It serves the tests until another device is set.
        null = device.get();
        audio().SetDevice(std::move(device));
        blip = &audio().AddClip(Blip("blip", 0.25f));
        music = &audio().AddClip(Blip("music", 0.5f));
    }
    eng::AudioSystem& audio() { return engine.audio(); }
    AudioSource* MakeSource(const char* name, const char* group, eng::Node* parent = nullptr) {
        auto* source = engine.CreateNode(name, parent)->AddComponent<AudioSource>();
        source->outputGroup = group;
        return source;
    }

    NullAudioDevice* null = nullptr;
    const eng::AudioClip* blip = nullptr;
    const eng::AudioClip* music = nullptr;
};

TEST_F(AudioSourceTest, VolumeIsSourceTimesGroupGainAndFollowsBoth) {
    // -6.0206 dB is a gain of 0.5; times the source's own 0.5 that makes the 0.25 expected below.
    ASSERT_TRUE(audio().mixer().SetFloat("effectsVol", -6.0206f));
    AudioSource* effects = MakeSource("sfx", "effectsVol");
    effects->volume = 0.5f;
    effects->clip = blip;
    effects->Play();
    AudioSource* tune = MakeSource("tune", "musicVol");
    tune->clip = music;
    tune->loop = true;
    tune->Play();
    Frames(1);

    ASSERT_EQ(null->Plays().size(), 2u);
    const eng::PlayRecord first = null->Plays()[0];
    EXPECT_EQ(first.clip, "blip");
    EXPECT_EQ(first.group, "effectsVol");
    EXPECT_FLOAT_EQ(first.volume, 0.5f);
    EXPECT_NEAR(first.effectiveVolume, 0.25f, 1e-5f);
    EXPECT_DOUBLE_EQ(first.time, 0.0);
    EXPECT_NEAR(null->EffectiveVolume(first.voice), 0.25f, 1e-5f);
    const eng::VoiceId musicVoice = null->Plays()[1].voice;
    EXPECT_TRUE(null->Plays()[1].loop);

    // A group level reaches the device at once, with no frame in between; the source's volume
    // further down is given a frame to get there.
    audio().mixer().SetFloat("effectsVol", -80.f);
    EXPECT_FLOAT_EQ(null->EffectiveVolume(first.voice), 0.f);
    EXPECT_FLOAT_EQ(null->EffectiveVolume(musicVoice), 1.f) << "the music group is untouched";
    audio().mixer().SetFloat("effectsVol", 0.f);
    effects->volume = 0.2f;
    Frames(1);
    EXPECT_FLOAT_EQ(null->EffectiveVolume(first.voice), 0.2f) << "a volume change reaches a playing sound";
}

TEST_F(AudioSourceTest, OneShotsOverlapAndEndAfterTheirClip) {
    // In frames: the one-shots start at 0 and 6, the main sound at 7. A blip lasts 15 frames, so
    // the first is over by frame 16 and the second by frame 22, while the main sound of 30 frames
    // still plays until it is stopped.
    AudioSource* source = MakeSource("player", "effectsVol");
    source->PlayOneShot(*blip);
    Frames(6);  // 0.1 s: the first still sounds
    source->PlayOneShot(*blip, 0.5f);
    Frames(1);
    ASSERT_EQ(null->Plays().size(), 2u);
    EXPECT_FLOAT_EQ(null->Plays()[1].volume, 0.5f);
    EXPECT_NEAR(null->Plays()[1].time, 0.1, 1e-6);
    EXPECT_EQ(null->PlayingCount(), 2u);
    EXPECT_TRUE(source->isPlaying());

    source->clip = music;
    source->Play();
    source->Play();  // restarts the main sound; the one-shots go on
    Frames(1);
    // Two one-shots and one main sound: the second Play replaced the first instead of adding a
    // voice.
    EXPECT_EQ(null->PlayingCount(), 3u);

    Frames(8);  // 0.25 s since the first one-shot
    EXPECT_EQ(null->PlayingCount(), 2u);
    Frames(6);
    EXPECT_EQ(null->PlayingCount(), 1u);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(audio().VoiceCount(), 0u);
}

TEST_F(AudioSourceTest, LoopingSoundStopsWhenItsNodeGoesAway) {
    struct Case {
        const char* what;
        void (*act)(eng::Node& node, eng::Node& parent);
    };
    const Case cases[] = {
        {"deactivated", [](eng::Node& n, eng::Node&) { n.SetActive(false); }},
        {"parent deactivated", [](eng::Node&, eng::Node& p) { p.SetActive(false); }},
        {"destroyed", [](eng::Node& n, eng::Node&) { n.Destroy(); }},
        {"parent destroyed", [](eng::Node&, eng::Node& p) { p.Destroy(); }},
        {"switched off", [](eng::Node& n, eng::Node&) { n.GetComponent<AudioSource>()->enabled = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Node* parent = engine.CreateNode("parent");
        // The id is kept because two of the cases destroy nodes; looking it up later tells whether
        // the parent still exists, where a pointer could dangle.
        const eng::NodeId parentId = parent->Id();
        AudioSource* source = MakeSource("music", "musicVol", parent);
        source->clip = music;
        source->loop = true;
        source->Play();
        Seconds(1.f);  // twice the clip's length
        ASSERT_TRUE(source->isPlaying());
        ASSERT_EQ(null->PlayingCount(), 1u);
        c.act(source->node(), *parent);
        // The change is given one frame to take effect before the voices are counted.
        Frames(1);
        EXPECT_EQ(null->PlayingCount(), 0u);
        EXPECT_EQ(audio().VoiceCount(), 0u);
        // Four of the five cases leave the parent behind. It is removed so that the next case
        // starts without it.
        if (eng::Node* left = engine.Find(parentId)) left->Destroy();
        Frames(1);
    }
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsOnEveryActivationAndInactiveSourcesStaySilent) {
    engine.RegisterScene("menu", [this](eng::Engine& e) {
        auto* source = e.CreateNode("music")->AddComponent<AudioSource>();
        source->clip = music;  // set after AddComponent, in place by Awake
        source->loop = true;
        source->playOnAwake = true;
    });
    engine.LoadSceneNow("menu");
    ASSERT_EQ(null->Plays().size(), 1u);
    eng::Node* node = engine.FindByName("music");
    node->SetActive(false);
    node->SetActive(true);
    EXPECT_EQ(null->Plays().size(), 2u);
    // Two starts but one voice: switching the node off ended the first loop.
    EXPECT_EQ(null->PlayingCount(), 1u);

    node->SetActive(false);
    auto* source = node->GetComponent<AudioSource>();
    source->Play();
    source->PlayOneShot(*blip);
    // Neither call reached the device, as an inactive node starts nothing.
    EXPECT_EQ(null->Plays().size(), 2u);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, CopiesStartSilentAndLoopsCarryOverToANewDevice) {
    AudioSource* source = MakeSource("music", "musicVol");
    source->clip = music;
    source->loop = true;
    source->Play();
    source->PlayOneShot(*blip);
    eng::Node* copy = engine.Instantiate(source->node());
    EXPECT_FALSE(copy->GetComponent<AudioSource>()->isPlaying());
    copy->Destroy();
    Frames(1);
    // The blip is also still sounding at this point, one frame into its 0.25 s. That it does not
    // show up on the next device is therefore due to the switch and not to its end.
    EXPECT_TRUE(source->isPlaying()) << "the copy's end does not stop the original";

    auto next = std::make_unique<NullAudioDevice>();
    NullAudioDevice* second = next.get();
    // Set before the switch, so the new device can know this level only by being told when it is
    // put in.
    audio().mixer().SetFloat("musicVol", -6.0206f);
    audio().SetDevice(std::move(next));
    ASSERT_EQ(second->Plays().size(), 1u) << "only the loop moves";
    EXPECT_EQ(second->Plays()[0].clip, "music");
    EXPECT_NEAR(second->Plays()[0].effectiveVolume, 0.5f, 1e-5f) << "the new device gets the levels";
    Seconds(1.f);
    EXPECT_TRUE(source->isPlaying());
}
}  // namespace
