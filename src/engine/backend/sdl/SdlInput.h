#pragma once
#include <cstdint>

#include "engine/input/Input.h"

namespace eng {

// The key an SDL key event stands for, from its scancode (where the key sits)
// and keycode (what it is labelled). W A S D go by place, so they lie under
// the left hand on any layout; the named keys (X, P, M, ...) go by label.
[[nodiscard]] Key KeyFromSdl(int scancode, int keycode);

// The button an SDL controller button stands for; false for one the game
// does not use.
[[nodiscard]] bool PadFromSdl(std::uint8_t button, PadButton& out);

}  // namespace eng
