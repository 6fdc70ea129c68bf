#include "engine/StickAsDpad.h"

#include <cmath>

namespace eng {

void StickAsDpad::Set(PadButton button, bool& held, bool now, std::vector<InputEvent>& out) {
    if (held == now) return;
    held = now;
    InputEvent e;
    e.type = now ? InputEvent::Type::PadDown : InputEvent::Type::PadUp;
    e.pad = button;
    out.push_back(e);
}

void StickAsDpad::Update(float x, float y, std::vector<InputEvent>& out) {
    const float ax = std::abs(x), ay = std::abs(y);
    const bool horizontal = left_ || right_, vertical = up_ || down_;
    // Held: until the axis falls under kRelease. Free: past kPress, stronger
    // than the other axis, and the other axis not held.
    const auto next = [](bool held, float along, float value, float across, bool otherHeld) {
        if (held) return value > 0.f && along >= kRelease;
        return value > 0.f && along >= kPress && along > across && !otherHeld;
    };
    const bool left = next(left_, ax, -x, ay, vertical), right = next(right_, ax, x, ay, vertical);
    const bool up = next(up_, ay, -y, ax, horizontal), down = next(down_, ay, y, ax, horizontal);
    // Releases first, so a flick across never shows two directions held.
    for (bool pressing : {false, true}) {
        if (left == pressing) Set(PadButton::DpadLeft, left_, left, out);
        if (right == pressing) Set(PadButton::DpadRight, right_, right, out);
        if (up == pressing) Set(PadButton::DpadUp, up_, up, out);
        if (down == pressing) Set(PadButton::DpadDown, down_, down, out);
    }
}

void StickAsDpad::Release(std::vector<InputEvent>& out) { Update(0.f, 0.f, out); }

}  // namespace eng
