/*
 * Merges two sets of held directions, one from the stick and one from the d-pad's buttons, into a
 * single stream of events. Each change to a direction goes through Set, which compares the union
 * of both sets before and after and emits an event only when that union changes. Events are
 * appended to the caller's vector, which is not cleared here.
 */
#include "engine/input/StickAsDpad.h"

#include <cmath>

namespace eng {
namespace {
// Indexed by Direction, so the order must stay Left, Right, Up, Down.
constexpr std::array<PadButton, 4> kButtons{PadButton::DpadLeft, PadButton::DpadRight, PadButton::DpadUp,
                                            PadButton::DpadDown};

void Emit(PadButton button, bool down, std::vector<InputEvent>& out) {
    InputEvent e;
    e.type = down ? InputEvent::Type::PadDown : InputEvent::Type::PadUp;
    e.pad = button;
    out.push_back(e);
}
}  // namespace

void StickAsDpad::Set(Direction direction, bool fromStick, bool down, std::vector<InputEvent>& out) {
    const bool wasHeld = stick_[direction] || button_[direction];
    (fromStick ? stick_ : button_)[direction] = down;
    const bool held = stick_[direction] || button_[direction];
    if (held != wasHeld) Emit(kButtons[direction], held, out);
}

void StickAsDpad::Update(float x, float y, std::vector<InputEvent>& out) {
    const float ax = std::abs(x), ay = std::abs(y);
    const bool horizontal = stick_[Left] || stick_[Right], vertical = stick_[Up] || stick_[Down];
    // Held: until the axis falls under kRelease. Free: past kPress, stronger
    // than the other axis, and the other axis not held.
    const auto next = [](bool held, float along, float value, float across, bool otherHeld) {
        if (held) return value > 0.f && along >= kRelease;
        return value > 0.f && along >= kPress && along > across && !otherHeld;
    };
    // All four are decided from the state before this update. A stick going from full left to full
    // down releases Left now and presses Down only on the next Update, because horizontal still
    // counts as held here.
    const std::array<bool, DirectionCount> now{
        next(stick_[Left], ax, -x, ay, vertical), next(stick_[Right], ax, x, ay, vertical),
        next(stick_[Up], ay, -y, ax, horizontal), next(stick_[Down], ay, y, ax, horizontal)};
    // Releases first, so a flick across never shows two directions held.
    for (bool pressing : {false, true})
        for (int d = 0; d < DirectionCount; ++d)
            if (now[static_cast<std::size_t>(d)] == pressing) Set(static_cast<Direction>(d), true, pressing, out);
}

void StickAsDpad::SetButton(PadButton button, bool down, std::vector<InputEvent>& out) {
    for (int d = 0; d < DirectionCount; ++d) {
        if (kButtons[static_cast<std::size_t>(d)] == button) {
            Set(static_cast<Direction>(d), false, down, out);
            return;
        }
    }
    Emit(button, down, out);
}

void StickAsDpad::Release(std::vector<InputEvent>& out) {
    for (int d = 0; d < DirectionCount; ++d) {
        // When both sources hold a direction, this call emits nothing and the next one emits the
        // single PadUp.
        Set(static_cast<Direction>(d), true, false, out);
        Set(static_cast<Direction>(d), false, false, out);
    }
}

}  // namespace eng
