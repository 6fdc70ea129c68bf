/*
 * Tests the cycle of three sound states, from the button press through the controller to the mixer
 * levels, the button's icon and the saved record. The first fixture builds a small scene of its
 * own and steps the engine by hand, so a fade is checked by counting frames. Whatever a test puts
 * into the mixer or the record before the scene loads is what the controller starts from. The
 * parameterised suite at the end writes a state to disk, then brings up the real start-up scene on
 * the same folder and reads the resulting levels.
 */
#include "TestFonts.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "audio/AudioController.h"
#include "audio/SoundsButton.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/audio/Synth.h"
#include "engine/render/Image.h"
#include "progress/SaveManager.h"
#include "progress/ProgressServices.h"
#include "app/AppContext.h"
#include "progress/TempFolder.h"
#include "progress/VitrellBlocksSave.h"
#include "scenes/Scenes.h"
#include "scenes/Sounds.h"

namespace {

constexpr float kDt = 1.f / 60.f;
// The level in decibels that a silenced channel is expected to end on; 0 is the full level in
// these tests unless one sets another.
constexpr float kMute = -80.f;

SaveManager<VitrellBlocksSave>& Saves() { return SaveManager<VitrellBlocksSave>::Instance(); }

// The controller and a sound button as the scenes hold them, in an engine of
// their own with a fresh record. The game is paused throughout: the fades run
// on real time.
class SoundStateTest : public ::testing::Test {
protected:
    // Only registers the scene. The lambda runs when Start() loads it, which leaves a test room to
    // set mixer levels or the record first; until then controller, button and icon are null.
    void SetUp() override {
        engine.RegisterScene("Sound", [this](eng::Engine& e) {
            context.StartAudio({&music});
            controller = AudioController::Instance();
            eng::Node* buttonNode = e.CreateNode("buttonSounds");
            icon = buttonNode->AddComponent<eng::Image>();
            button = buttonNode->AddComponent<SoundsButton>();
            // Textures 100, 101 and 102 follow the state numbers 0, 1 and 2, so Shown() tells
            // which state the button displays.
            for (int i = 0; i < 3; ++i) button->sprites[static_cast<std::size_t>(i)].texture = 100u + static_cast<unsigned>(i);
        });
    }
    void Start() {
        engine.LoadSceneNow("Sound");
        engine.SetTimeScale(0.f);
        engine.Step(kDt);  // the button's first frame
    }
    void Seconds(float s) {
        // Rounds to whole frames: 0.1 s gives 6 and 0.15 s gives 9. Without the 0.5, a quotient
        // just under 6 would be cut to 5.
        for (int i = 0, n = static_cast<int>(s / kDt + 0.5f); i < n; ++i) engine.Step(kDt);
    }
    [[nodiscard]] float Level(const char* name) {
        // A value no level here can have, so a failed lookup cannot pass for a real one.
        float level = 1234.f;
        EXPECT_TRUE(engine.audio().mixer().GetFloat(name, level));
        return level;
    }
    [[nodiscard]] float Music() { return Level(AudioController::MUSIC_VOLUME); }
    [[nodiscard]] float Effects() { return Level(AudioController::EFFECTS_VOLUME); }
    [[nodiscard]] eng::TextureId Shown() const { return icon->sprite.texture; }

    // The order of these members matters: the context is built from the engine and the folder, so
    // both come before it and are destroyed after it. The clip also outlives the engine whose
    // source plays it.
    TempFolder folder;
    eng::AudioClip music = eng::Synth(0.5f).ToClip("music");
    eng::Engine engine{vbtest::Fonts()};
    AppContext context{engine, folder.Path()};
    AudioController* controller = nullptr;
    SoundsButton* button = nullptr;
    eng::Image* icon = nullptr;
};

TEST_F(SoundStateTest, StartsTheMusicAndTakesTheMixerLevelsAsTheMaximum) {
    // Has to come before Start(), because the controller takes its maximum levels from the mixer
    // as it starts.
    engine.audio().mixer().SetFloat(AudioController::MUSIC_VOLUME, -6.f);
    engine.audio().mixer().SetFloat(AudioController::EFFECTS_VOLUME, -2.f);
    Start();
    EXPECT_EQ(AudioController::Instance(), controller);
    EXPECT_EQ(controller->musicAudioSource->clip, &music);
    EXPECT_TRUE(controller->musicAudioSource->isPlaying());
    EXPECT_FLOAT_EQ(controller->maxMusicVol, -6.f);
    EXPECT_FLOAT_EQ(controller->maxEffectsVol, -2.f);
    EXPECT_EQ(button->currentState, 0);
    EXPECT_EQ(Shown(), 100u);
}

// Three presses from SoundsON: the music fades out, the effects go off with
// it still off, and both come back, the music fading in, the effects at once.
TEST_F(SoundStateTest, ThreePressesCycleBackToSoundsOnWithTheirFades) {
    Start();
    struct Step {
        SoundState state;
        eng::TextureId icon;
        float musicHalfway, musicAfter, effects;
    };
    // Halfway between 0 and -80 is -40. The music is already silent at the second press, so that
    // row stays at -80 throughout.
    const std::vector<Step> steps{{SoundState::MusicOFF, 101u, -40.f, kMute, 0.f},
                                  {SoundState::EffectsOFF, 102u, kMute, kMute, kMute},
                                  {SoundState::SoundsON, 100u, -40.f, 0.f, 0.f}};
    for (const Step& step : steps) {
        SCOPED_TRACE(static_cast<int>(step.state));
        button->ChangeState();
        EXPECT_EQ(controller->CurrentState(), step.state);
        EXPECT_EQ(Shown(), step.icon);
        EXPECT_EQ(Saves().model.soundState, static_cast<int>(step.state));
        EXPECT_FLOAT_EQ(Effects(), step.effects);  // at once
        Seconds(0.1f);
        EXPECT_NEAR(Music(), step.musicHalfway, 2.f);  // linear over 0.2 s
        // Now 15 frames, or 0.25 s, since the press: past the end of the fade.
        Seconds(0.15f);
        EXPECT_FLOAT_EQ(Music(), step.musicAfter);
        EXPECT_FLOAT_EQ(Effects(), step.effects);
    }
    EXPECT_FLOAT_EQ(engine.TimeScale(), 0.f);
}

TEST_F(SoundStateTest, APressDuringAFadeTurnsItAroundFromTheLevelReached) {
    Start();
    button->ChangeState();  // MusicOFF: fading out
    button->ChangeState();  // EffectsOFF: the fade runs on
    // Six of the fade's twelve frames, so about -40; the bounds below make sure the turn happens
    // in mid-fade.
    Seconds(0.1f);
    const float reached = Music();
    ASSERT_GT(reached, -60.f);
    ASSERT_LT(reached, -20.f);

    button->ChangeState();  // SoundsON
    std::vector<float> levels{Music()};
    // 14 frames are about 0.23 s, enough for a whole fade. The full 80 dB over 12 frames is about
    // 6.7 per frame, hence the limit of 10 below.
    for (int i = 0; i < 14; ++i) {
        engine.Step(kDt);
        levels.push_back(Music());
    }
    EXPECT_FLOAT_EQ(levels.front(), reached);                // no jump
    EXPECT_LT(levels[1] - levels[0], 10.f);                  // a step of a 0.2 s fade, not a restart from silence
    EXPECT_TRUE(std::is_sorted(levels.begin(), levels.end()));  // only upwards
    EXPECT_FLOAT_EQ(levels.back(), 0.f);
}

TEST_F(SoundStateTest, APressGoesIntoTheRecordButNotIntoTheFileUntilTheNextSave) {
    Saves().Save();  // a file with SoundsON
    Start();
    button->ChangeState();
    EXPECT_EQ(Saves().model.soundState, static_cast<int>(SoundState::MusicOFF));

    // Reads the file through a separate manager, since the shared one would answer from its record
    // in memory. Pending writes are waited for first, so the result does not depend on timing.
    auto stored = [this] {
        Saves().WaitForWrites();
        SaveManager<VitrellBlocksSave> reader(folder.Path());
        reader.LoadFromFile();
        return reader.model.soundState;
    };
    EXPECT_EQ(stored(), static_cast<int>(SoundState::SoundsON));
    Saves().Save();
    EXPECT_EQ(stored(), static_cast<int>(SoundState::MusicOFF));
}

TEST_F(SoundStateTest, TheButtonShowsTheStateTheControllerHoldsWhenItStarts) {
    // Set before Start() so that the controller finds it; the press further down then goes on from
    // state 1 to 2, not from 0.
    Saves().model.soundState = static_cast<int>(SoundState::MusicOFF);
    Start();
    EXPECT_EQ(controller->CurrentState(), SoundState::MusicOFF);
    EXPECT_EQ(button->currentState, 1);
    EXPECT_EQ(Shown(), 101u);
    button->ChangeState();
    EXPECT_EQ(controller->CurrentState(), SoundState::EffectsOFF);
}

// The real start-up scene: the state stored by an earlier run applies from
// the first frame, and a stored EffectsOFF silences the music as well.
class StartupSoundTest : public ::testing::TestWithParam<int> {};

TEST_P(StartupSoundTest, TheStoredStateAppliesAtStartUp) {
    TempFolder folder;
    {
        // The scope ends the earlier run before the new context is made, so the state can only
        // arrive through the folder, which outlives both.
        ProgressServices earlierRun(folder.Path());
        Saves().model.soundState = GetParam();
        Saves().Save();
    }

    float music = 0.f, effects = 0.f;
    {
        eng::Engine engine{vbtest::Fonts()};
        AppContext context(engine, folder.Path());
        scenes::RegisterScenes(engine);
        engine.LoadSceneNow(scenes::kStartupScene);
        // 20 frames are a third of a second, longer than a 0.2 s fade, so the levels read later
        // have settled.
        for (int i = 0; i < 20; ++i) engine.Step(kDt);
        ASSERT_NE(AudioController::Instance(), nullptr);
        EXPECT_EQ(static_cast<int>(AudioController::Instance()->CurrentState()), GetParam());
        EXPECT_EQ(AudioController::Instance()->musicAudioSource->clip, &scenes::Sounds::Get().music);
        EXPECT_TRUE(AudioController::Instance()->musicAudioSource->isPlaying());

        // A second start-up scene keeps the first controller and its music.
        AudioController* first = AudioController::Instance();
        engine.LoadSceneNow(scenes::kStartupScene);
        engine.Step(kDt);
        std::vector<AudioController*> controllers;
        engine.FindComponents(controllers);
        EXPECT_EQ(controllers, std::vector<AudioController*>{first});

        engine.audio().mixer().GetFloat(AudioController::MUSIC_VOLUME, music);
        engine.audio().mixer().GetFloat(AudioController::EFFECTS_VOLUME, effects);
    }
    // State 0 expects 0 and 0 for music and effects, state 1 expects -80 and 0, state 2 expects
    // -80 for both.
    const bool musicOn = GetParam() == static_cast<int>(SoundState::SoundsON);
    const bool effectsOn = GetParam() != static_cast<int>(SoundState::EffectsOFF);
    EXPECT_FLOAT_EQ(music, musicOn ? 0.f : kMute);
    EXPECT_FLOAT_EQ(effects, effectsOn ? 0.f : kMute);
}

INSTANTIATE_TEST_SUITE_P(EveryState, StartupSoundTest, ::testing::Values(0, 1, 2));

}  // namespace
