#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/StickAsDpad.h"

namespace {
using eng::PadButton;

// Events as text: "+L" pressed left, "-L" released, "+A" any other button.
std::string Describe(const std::vector<eng::InputEvent>& events) {
    std::string text;
    for (const eng::InputEvent& e : events) {
        text += e.type == eng::InputEvent::Type::PadDown ? '+' : '-';
        switch (e.pad) {
        case PadButton::DpadLeft: text += 'L'; break;
        case PadButton::DpadRight: text += 'R'; break;
        case PadButton::DpadUp: text += 'U'; break;
        case PadButton::DpadDown: text += 'D'; break;
        case PadButton::A: text += 'A'; break;
        default: text += '?'; break;
        }
    }
    return text;
}

std::string Step(eng::StickAsDpad& stick, float x, float y) {
    std::vector<eng::InputEvent> events;
    stick.Update(x, y, events);
    return Describe(events);
}

TEST(StickAsDpadTest, TheStickPressesTheDpadPastTheDeadZoneWithAGapBeforeRelease) {
    eng::StickAsDpad stick;
    const struct {
        float x, y;
        const char* events;
    } path[] = {
        {0.3f, 0.f, ""},      // inside the dead zone
        {0.45f, 0.f, ""},     // not yet past the press threshold
        {0.6f, 0.1f, "+R"},   // pressed
        {0.9f, 0.2f, ""},     // held: the game repeats the move itself
        {0.4f, 0.f, ""},      // between release and press: still held
        {0.2f, 0.f, "-R"},    // released
        {0.45f, 0.f, ""},     // must pass the press threshold again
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
    EXPECT_EQ(Describe(released), "-U");
}

TEST(StickAsDpadTest, StickAndDpadHoldingTheSameDirectionReleaseOnlyTogether) {
    eng::StickAsDpad stick;
    std::vector<eng::InputEvent> out;
    stick.SetButton(PadButton::DpadLeft, true, out);
    stick.Update(-1.f, 0.f, out);
    stick.Update(0.f, 0.f, out);
    EXPECT_EQ(Describe(out), "+L") << "the d-pad still holds it";
    stick.SetButton(PadButton::DpadLeft, false, out);
    stick.SetButton(PadButton::A, true, out);
    EXPECT_EQ(Describe(out), "+L-L+A") << "other buttons pass straight on";

    out.clear();
    stick.Update(-1.f, 0.f, out);
    stick.SetButton(PadButton::DpadLeft, true, out);
    stick.SetButton(PadButton::DpadLeft, false, out);
    EXPECT_EQ(Describe(out), "+L") << "the stick still holds it";

    out.clear();
    stick.SetButton(PadButton::DpadDown, true, out);
    stick.Release(out);
    EXPECT_EQ(Describe(out), "+D-L-D") << "an unplugged controller leaves nothing held";
}
}  // namespace
