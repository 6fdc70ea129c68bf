#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/StickAsDpad.h"

namespace {
using eng::PadButton;

// The events of one stick position as text: "+L" pressed left, "-L" released.
std::string Step(eng::StickAsDpad& stick, float x, float y) {
    std::vector<eng::InputEvent> events;
    stick.Update(x, y, events);
    std::string text;
    for (const eng::InputEvent& e : events) {
        text += e.type == eng::InputEvent::Type::PadDown ? '+' : '-';
        text += e.pad == PadButton::DpadLeft ? 'L' : e.pad == PadButton::DpadRight ? 'R' : e.pad == PadButton::DpadUp ? 'U' : 'D';
    }
    return text;
}

TEST(StickAsDpadTest, TheStickPressesTheDpadPastTheDeadZoneWithAGapBeforeRelease) {
    eng::StickAsDpad stick;
    const struct {
        float x, y;
        const char* events;
    } path[] = {
        {0.3f, 0.f, ""},      // inside the dead zone
        {0.6f, 0.1f, "+R"},   // pressed
        {0.9f, 0.2f, ""},     // held: the game repeats the move itself
        {0.4f, 0.f, ""},      // between release and press: still held
        {0.2f, 0.f, "-R"},    // released
        {-0.7f, 0.f, "+L"},
        {0.7f, 0.f, "-L+R"},  // flicked across
        {0.f, 0.f, "-R"},
        {0.55f, 0.6f, "+D"},  // a diagonal presses only the stronger axis
        {0.7f, 0.6f, ""},     // and keeps it while held
        {0.f, -0.8f, "-D+U"}, // up rotates, as on the d-pad
    };
    for (const auto& p : path) EXPECT_EQ(Step(stick, p.x, p.y), p.events) << p.x << ", " << p.y;
    std::vector<eng::InputEvent> released;
    stick.Release(released);
    ASSERT_EQ(released.size(), 1u);
    EXPECT_EQ(released[0].pad, PadButton::DpadUp);
    EXPECT_EQ(released[0].type, eng::InputEvent::Type::PadUp);
}
}  // namespace
