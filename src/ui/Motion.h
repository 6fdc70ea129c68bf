#pragma once

// How long an interface animation runs: as written, or shortened when the
// device asks for less motion. Only the interface's panels and popups use
// it; the round's own times (row removal, the count-down, the level time)
// never change.
struct Motion {
    static constexpr float LESS_MOTION_SCALE = 0.35f;

    [[nodiscard]] static float Seconds(float seconds);
    // Whether decorations that only move (pulses, springs) are played at all.
    [[nodiscard]] static bool Decorative();
};
