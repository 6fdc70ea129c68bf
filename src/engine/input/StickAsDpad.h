#pragma once
#include <array>
#include <vector>

#include "engine/input/Input.h"

namespace eng {

// One controller's left stick and d-pad as a single set of four directions,
// so that the game's d-pad handling (holding to repeat a move included)
// serves the stick too. A direction is pressed when its axis passes kPress
// and outweighs the other axis, and released when it falls back under
// kRelease: the gap keeps a stick resting near the edge from chattering, the
// dead zone keeps a worn stick from moving anything, and a diagonal holds
// only its stronger axis, so a sideways sweep does not also drop. The d-pad's
// buttons pass through here as well, so that a direction held by both the
// stick and the d-pad is released only when both have let go.
class StickAsDpad {
public:
    static constexpr float kPress = 0.5f;
    static constexpr float kRelease = 0.35f;

    // x and y from -1 to 1, y growing downwards, as controllers report them.
    // Appends PadDown and PadUp events of the d-pad's buttons.
    void Update(float x, float y, std::vector<InputEvent>& out);
    // A button went down or up; a d-pad button joins the stick's directions,
    // any other passes straight on.
    void SetButton(PadButton button, bool down, std::vector<InputEvent>& out);
    // Releases whatever the stick or the d-pad holds (the controller was unplugged).
    void Release(std::vector<InputEvent>& out);

private:
    enum Direction { Left, Right, Up, Down, DirectionCount };
    void Set(Direction direction, bool fromStick, bool down, std::vector<InputEvent>& out);

    std::array<bool, DirectionCount> stick_{};
    std::array<bool, DirectionCount> button_{};
};

}  // namespace eng
