// The controls popup of the settings screen, driven by keys alone.
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "audio/AudioController.h"
#include "engine/render/Label.h"
#include "engine/render/UiLayout.h"
#include "localization/Translator.h"
#include "engine/render/Button.h"
#include "progress/DeviceSettingsStore.h"
#include "ui/ControlsPopup.h"
#include "ui/DefaultButton.h"
#include "ui/FocusNavigator.h"
#include "ui/VolumeSlider.h"

namespace {
using eng::InputEvent;
using eng::Key;

class ControlsPopupTest : public LevelTest {
protected:
    // Both pointers belong to the Settings scene. They are null until OpenPopup has run and must
    // not be used after another scene is loaded.
    ControlsPopup* popup = nullptr;
    FocusNavigator* navigator = nullptr;

    // The ASSERT macros need a function returning void, so the popup and the navigator are left in
    // members instead of being returned.
    void OpenPopup() {
        // The start-up scene has to come first: it brings up the translator and the audio that the
        // tests below reach through their Instance calls.
        engine.LoadSceneNow(scenes::kStartupScene);
        Frames(2);
        engine.LoadSceneNow("Settings");
        Frames(2);
        navigator = engine.FindComponent<FocusNavigator>();
        ASSERT_TRUE(navigator);
        ASSERT_TRUE(DefaultButton::ClickNamed(engine, "buttonControls"));
        Seconds(1.f);
        popup = engine.FindComponent<ControlsPopup>();
        ASSERT_TRUE(popup);
        ASSERT_TRUE(popup->IsShown());
    }
    void Press(Key key) {
        InputEvent down;
        down.type = InputEvent::Type::KeyDown;
        down.key = key;
        InputEvent up = down;
        up.type = InputEvent::Type::KeyUp;
        // Each Send steps one frame, so the press and the release arrive in separate frames, as
        // from a real keyboard.
        Send({down});
        Send({up});
    }
    [[nodiscard]] std::string FocusedName() const {
        const eng::Button* b = navigator->Focused();
        return b ? b->node().Name() : "";
    }
    static const DeviceSettings& Settings() { return DeviceSettingsStore::Current(); }
};

TEST_F(ControlsPopupTest, AKeyIsCapturedOnceAndEscapeKeepsTheOldOneWithThePopupOpen) {
    OpenPopup();
    popup->KeyButton(GameAction::Rotate);
    Frames(1);
    Press(Key::Escape);
    EXPECT_FALSE(popup->Capturing());
    EXPECT_TRUE(popup->IsShown()) << "Escape ended the capture, not the popup";
    EXPECT_EQ(Settings().keys.KeysOf(GameAction::Rotate), (KeyMap::Keys{Key::Up, Key::W}));

    popup->KeyButton(GameAction::Rotate);
    Frames(1);
    // The refused key leaves the capture waiting, so the A below is taken by the same capture
    // without another call to KeyButton.
    Press(Key::F11);
    EXPECT_EQ(popup->Capturing(), GameAction::Rotate) << "a reserved key is not taken";
    Press(Key::A);
    EXPECT_FALSE(popup->Capturing());
    // The new key goes to the front, the old first key moves back and the old second one drops
    // out: {Up, W} with A becomes {A, Up}.
    EXPECT_EQ(Settings().keys.KeysOf(GameAction::Rotate), (KeyMap::Keys{Key::A, Key::Up}));
    // A key serves one action at a time, so giving A to Rotate takes it from Left and leaves an
    // Unknown slot there.
    EXPECT_EQ(Settings().keys.KeysOf(GameAction::Left), (KeyMap::Keys{Key::Left, Key::Unknown}));
    Press(Key::A);
    EXPECT_EQ(Settings().keys.KeysOf(GameAction::Rotate), (KeyMap::Keys{Key::A, Key::Up})) << "captured once";

    popup->KeysDefaultButton();
    EXPECT_EQ(Settings().keys, KeyMap::Defaults());
}

TEST_F(ControlsPopupTest, TheWaitingKeyButtonsTextFitsInEveryLanguage) {
    OpenPopup();
    // The capture is started so that the caption shows its waiting text, which is the one measured
    // below.
    popup->KeyButton(GameAction::FastDrop);
    const eng::Label* caption = popup->rows[static_cast<std::size_t>(GameAction::FastDrop)].keyText.Get();
    ASSERT_NE(caption, nullptr);
    for (Language language : Translator::supportedLanguages) {
        SCOPED_TRACE(std::string(LanguageName(language)));
        Translator::Instance()->ChangeLocalization(language);
        // The caption is refreshed after the change of language, so the text and the size read
        // below belong to the new language.
        popup->Refresh();
        eng::UiFrame frame;
        ASSERT_TRUE(eng::UiLayout::FrameOf(caption->node(), frame));
        EXPECT_EQ(caption->text, Translator::TranslateKey("PRESS_KEY_TXT"));
        const eng::Vec2 size = caption->PreferredSize(frame.rect.w);
        // One pixel of slack absorbs rounding in the text measurement.
        EXPECT_LE(size.x, frame.rect.w + 1.f) << caption->text;
        EXPECT_LE(size.y, frame.rect.h + 1.f) << caption->text;
    }
}

TEST_F(ControlsPopupTest, TheSlidersStepByTenUnderTheFocusRingAndTheMixerFollows) {
    OpenPopup();
    // The loop is bounded, so if the focus ring does not reach the slider the assertion below
    // fails instead of the test hanging.
    for (int i = 0; i < 12 && FocusedName() != "sliderMusic"; ++i) Press(Key::Down);
    ASSERT_EQ(FocusedName(), "sliderMusic");
    float full = 0.f;
    ASSERT_TRUE(engine.audio().mixer().GetFloat("musicVol", full));
    Press(Key::Left);
    EXPECT_EQ(Settings().musicPercent, 90);
    EXPECT_EQ(FocusedName(), "sliderMusic") << "the ring stays on the slider";
    // Nine presses bring 90 down to 0; the other three check that the value stops there and does
    // not go negative.
    for (int i = 0; i < 12; ++i) Press(Key::Left);
    EXPECT_EQ(Settings().musicPercent, 0);
    // The mixer is read half a second later, which gives the volume time to reach its final level.
    Seconds(0.5f);
    float level = 0.f;
    engine.audio().mixer().GetFloat("musicVol", level);
    // At 0 percent the mixer must sit exactly on the controller's mute level, and the sound state
    // must change with it, so that the slider and the music switch agree.
    EXPECT_EQ(level, AudioController::Instance()->muteVolume);
    EXPECT_EQ(AudioController::Instance()->CurrentState(), SoundState::MusicOFF);
    EXPECT_EQ(Record().soundState, 1);
    Press(Key::Right);
    EXPECT_EQ(Settings().musicPercent, 10);
    EXPECT_EQ(AudioController::Instance()->CurrentState(), SoundState::SoundsON) << "raising the music turns it on";
    Press(Key::Down);
    EXPECT_EQ(FocusedName(), "sliderEffects");
    // The effects slider has its own value: it goes from 100 to 90 while the music stays at 10.
    Press(Key::Left);
    EXPECT_EQ(Settings().effectsPercent, 90);
}

}  // namespace
