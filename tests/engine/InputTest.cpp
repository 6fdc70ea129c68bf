/*
 * Feeds event lists to Input one frame at a time and checks the state each frame leaves.
 * BeginFrame moves the state on: presses and releases show for a single frame, while held buttons,
 * keys and fingers persist until their up event.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace {
using eng::InputEvent;
using eng::TouchPhase;
using T = InputEvent::Type;

InputEvent Ev(T type, float x = 0, float y = 0, int finger = 0) {
    InputEvent e;
    e.type = type;
    e.position = {x, y};
    e.fingerId = finger;
    return e;
}

TEST(InputTest, TouchPhasesFollowTheFingerAndPositionsAreBottomLeft) {
    eng::Input in;
    // Events count y from the top of a screen 1920 high and touches from the bottom, so 1720 is
    // read back as 200.
    in.BeginFrame({Ev(T::TouchDown, 100, 1920 - 200)});
    ASSERT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.Touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(in.Touches()[0].position, (eng::Vec2{100, 200}));
    // A frame without events still changes the phase: a finger that stays down goes from Began to
    // Stationary.
    in.BeginFrame({});
    EXPECT_EQ(in.Touches()[0].phase, TouchPhase::Stationary);
    in.BeginFrame({Ev(T::TouchMove, 150, 1920 - 200)});
    EXPECT_EQ(in.Touches()[0].phase, TouchPhase::Moved);
    in.BeginFrame({Ev(T::TouchUp, 160, 1920 - 200)});
    EXPECT_EQ(in.Touches()[0].phase, TouchPhase::Ended);
    // An ended touch is listed for one frame and dropped by the next.
    in.BeginFrame({});
    EXPECT_EQ(in.TouchCount(), 0);
    EXPECT_FALSE(in.GetMouseButton()) << "a touch is never also a mouse press";
}

TEST(InputTest, MouseAndKeyEdgesLastOneFrame) {
    eng::Input in;
    InputEvent key = Ev(T::KeyDown);
    key.key = eng::Key::Left;
    in.BeginFrame({Ev(T::MouseDown, 10, 10), key});
    EXPECT_TRUE(in.GetMouseButtonDown());
    EXPECT_TRUE(in.GetMouseButton());
    EXPECT_TRUE(in.GetKeyDown(eng::Key::Left));
    in.BeginFrame({});
    EXPECT_FALSE(in.GetMouseButtonDown());
    EXPECT_TRUE(in.GetMouseButton());
    EXPECT_TRUE(in.GetKey(eng::Key::Left));
    EXPECT_FALSE(in.GetKeyDown(eng::Key::Left));
    key.type = T::KeyUp;
    in.BeginFrame({Ev(T::MouseUp, 10, 10), key});
    EXPECT_TRUE(in.GetMouseButtonUp());
    EXPECT_FALSE(in.GetMouseButton());
    EXPECT_TRUE(in.GetKeyUp(eng::Key::Left));
    EXPECT_FALSE(in.GetKey(eng::Key::Left));
}
}  // namespace
