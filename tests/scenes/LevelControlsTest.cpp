// Keyboard and controller reach the game through the game field's entry
// points; the window losing focus pauses without resuming by itself.
#include <gtest/gtest.h>

#include <vector>

#include "LevelFixture.h"
#include "engine/input/StickAsDpad.h"
#include "game/BrixelState.h"
#include "game/PanelsController.h"
#include "progress/DeviceSettingsStore.h"

namespace {
using eng::InputEvent;
using Type = InputEvent::Type;

InputEvent KeyEvent(Type type, eng::Key key) {
    InputEvent e;
    e.type = type;
    e.key = key;
    return e;
}

InputEvent PadEvent(Type type, eng::PadButton pad) {
    InputEvent e;
    e.type = type;
    e.pad = pad;
    return e;
}

class LevelControlsTest : public LevelTest {
protected:
    // Both pointers are set by Play and belong to the level scene it loads, so a test must call
    // Play before using them.
    GameField* game = nullptr;
    PanelsController* panels = nullptr;

    // A level past its count-down, with a piece falling.
    void Play() {
        // The flag has to be set before the level starts: with it the level goes on to a round
        // without the tutorial state in the way.
        SaveManager<VitrellBlocksSave>::Instance().model.tutorialShown = true;
        game = &StartLevel();
        panels = engine.FindComponent<PanelsController>();
        // At most 600 frames, or 10 s, are spent waiting; the loop stops on the first frame in
        // RoundState, and the assertion below reports a level that did not get there.
        for (int i = 0; i < 600 && game->GetCurrentState()->id != "RoundState"; ++i) Frames(1);
        ASSERT_EQ(game->GetCurrentState()->id, "RoundState");
        Seconds(0.05f);
    }
    void Send(std::vector<InputEvent> events) { engine.Step(kDt, events); }
    // One column is one unit, so the tests can compare positions exactly.
    float X() const { return game->PiecePosition().x; }
};

TEST_F(LevelControlsTest, HeldSideKeysStepWithTheRepeatAndReleaseAlways) {
    Play();
    const float x0 = X();
    Send({KeyEvent(Type::KeyDown, eng::Key::Left)});
    EXPECT_EQ(X(), x0 - 1.f) << "the first step comes at once";
    EXPECT_TRUE(game->IsSideHeld(-1));
    // Repeats fall at 0.12 s and 0.24 s, and the third would come at 0.36 s, so 0.3 s adds two
    // columns to the first step.
    Seconds(0.3f);
    EXPECT_EQ(X(), x0 - 3.f) << "then one column every 0.12 s";
    Send({KeyEvent(Type::KeyUp, eng::Key::Left)});
    EXPECT_FALSE(game->IsSideHeld(-1));
    Seconds(0.3f);
    EXPECT_EQ(X(), x0 - 3.f);

    // The controller's d-pad maps the same way.
    Send({PadEvent(Type::PadDown, eng::PadButton::DpadRight)});
    // The piece was at x0 - 3 after the keyboard part, so a single step to the right gives x0 - 2.
    EXPECT_EQ(X(), x0 - 2.f);
    Send({PadEvent(Type::PadUp, eng::PadButton::DpadRight)});
    EXPECT_FALSE(game->IsSideHeld(1));
}

TEST_F(LevelControlsTest, TheLeftStickStepsAndRepeatsAsTheDpadDoes) {
    Play();
    // The converter remembers between updates whether a direction is pressed, so one object must
    // serve the whole test.
    eng::StickAsDpad stick;
    const auto push = [&](float x) {
        std::vector<InputEvent> events;
        stick.Update(x, 0.f, events);
        // The frame is stepped even when the stick produced no event, as with the push of 0.2
        // inside the dead zone.
        Send(events);
    };
    const float x0 = X();
    push(0.2f);
    EXPECT_EQ(X(), x0) << "drift inside the dead zone";
    push(0.8f);
    EXPECT_EQ(X(), x0 + 1.f);
    Seconds(0.15f);
    push(0.4f);  // easing off, but not back into the dead zone
    // The two waits and the push between them make about 0.32 s of holding: the first step and the
    // repeats at 0.12 s and 0.24 s give x0 + 3. Had 0.4 counted as a release, the repeats would
    // have stopped at x0 + 2.
    Seconds(0.15f);
    EXPECT_EQ(X(), x0 + 3.f) << "held and repeated as the d-pad is";
    push(0.f);
    EXPECT_FALSE(game->IsSideHeld(1));
    Seconds(0.3f);
    EXPECT_EQ(X(), x0 + 3.f);
}

TEST_F(LevelControlsTest, NothingIsTakenWhilePausedOrDuringTheGuardButReleasesAre) {
    Play();
    // A side is held before the pause, so that there is something for the release during the pause
    // to clear.
    Send({KeyEvent(Type::KeyDown, eng::Key::Right)});
    ASSERT_TRUE(game->IsSideHeld(1));
    Send({KeyEvent(Type::KeyDown, eng::Key::P)});
    ASSERT_TRUE(game->IsPaused());
    ASSERT_TRUE(panels->IsPauseShown());
    const float x = X();
    Send({KeyEvent(Type::KeyUp, eng::Key::Right)});
    EXPECT_FALSE(game->IsSideHeld(1)) << "a release during the pause clears the hold";
    Send({KeyEvent(Type::KeyDown, eng::Key::Left)});
    Send({KeyEvent(Type::KeyDown, eng::Key::Up)});
    EXPECT_FALSE(game->IsSideHeld(-1));
    // The key is let go before the resume, so the Left sent afterwards is a fresh press that the
    // guard alone has to refuse.
    Send({KeyEvent(Type::KeyUp, eng::Key::Left)});

    Send({KeyEvent(Type::KeyDown, eng::Key::Return)});  // the pause panel's default: resume
    EXPECT_FALSE(game->IsPaused());
    Send({KeyEvent(Type::KeyDown, eng::Key::Left)});
    EXPECT_FALSE(game->IsSideHeld(-1)) << "the second after a resume is guarded";
    EXPECT_EQ(X(), x);
    Send({KeyEvent(Type::KeyUp, eng::Key::Left)});
    // One more second takes the game past the guard, and the next press moves the piece again.
    Seconds(1.f);
    Send({PadEvent(Type::PadDown, eng::PadButton::DpadLeft)});
    EXPECT_EQ(X(), x - 1.f);
}

TEST_F(LevelControlsTest, LosingFocusPausesThroughThePanelAndNeverResumesByItself) {
    Play();
    InputEvent lost;
    lost.type = Type::FocusLost;
    Send({lost});
    EXPECT_TRUE(game->IsPaused());
    EXPECT_TRUE(panels->IsPauseShown());
    InputEvent gained;
    gained.type = Type::FocusGained;
    Send({gained});
    // Two seconds are longer than the guard, so a resume that was merely delayed would show up
    // here.
    Seconds(2.f);
    EXPECT_TRUE(game->IsPaused()) << "only the player resumes";
    // Start is a deliberate press by the player, and that does end the pause.
    Send({PadEvent(Type::PadDown, eng::PadButton::Start)});
    EXPECT_FALSE(game->IsPaused());
}
}  // namespace

namespace {
TEST_F(LevelControlsTest, TheRoundFollowsTheDeviceKeyMapAndEscapeAlwaysPauses) {
    Play();
    DeviceSettingsStore* store = DeviceSettingsStore::Instance();
    ASSERT_NE(store, nullptr);
    // The map is changed while a round is running, so the key presses below also show that the
    // round picks up the new keys without a restart.
    store->Change([](DeviceSettings& s) {
        s.keys.Assign(GameAction::Left, eng::Key::J);  // Left: J, Left (A dropped)
        s.keys.Assign(GameAction::Pause, eng::Key::Escape);  // refused: Escape is never given out
    });
    struct Case {
        eng::Key key;
        float step;
    };
    // Left held {Left, A} by default; putting J in front gives {J, Left}, so J and Left step left,
    // A does nothing, and D still steps right.
    for (const Case& c : {Case{eng::Key::J, -1.f}, Case{eng::Key::Left, -1.f}, Case{eng::Key::A, 0.f},
                          Case{eng::Key::D, 1.f}}) {
        SCOPED_TRACE(std::string(eng::KeyName(c.key)));
        // The start is read anew for each key because the earlier cases have already moved the
        // piece.
        const float x0 = X();
        Send({KeyEvent(Type::KeyDown, c.key)});
        // The release comes one frame after the press, well before the first repeat at 0.12 s, so
        // a bound key moves the piece by exactly one column.
        Send({KeyEvent(Type::KeyUp, c.key)});
        EXPECT_EQ(X(), x0 + c.step);
        Seconds(0.2f);
    }
    // Escape pauses although the map refused to take it for Pause, so the pause does not depend on
    // the keys the player has chosen.
    Send({KeyEvent(Type::KeyDown, eng::Key::Escape)});
    Send({KeyEvent(Type::KeyUp, eng::Key::Escape)});
    EXPECT_TRUE(game->IsPaused());
}
}  // namespace
