#pragma once
#include <vector>

#include "engine/Input.h"

namespace eng {

// Turns one analog stick into d-pad presses, so that the game's d-pad
// handling (holding to repeat a move included) serves the stick too. A
// direction is pressed when its axis passes kPress and outweighs the other
// axis, and released when it falls back under kRelease: the gap keeps a
// stick resting near the edge from chattering, and the dead zone keeps a
// worn stick from moving anything.
class StickAsDpad {
public:
    static constexpr float kPress = 0.5f;
    static constexpr float kRelease = 0.35f;

    // x and y from -1 to 1, y growing downwards, as controllers report them.
    // Appends PadDown and PadUp events of the d-pad's buttons.
    void Update(float x, float y, std::vector<InputEvent>& out);
    // Releases whatever is held (the controller was unplugged).
    void Release(std::vector<InputEvent>& out);

private:
    void Set(PadButton button, bool& held, bool now, std::vector<InputEvent>& out);

    bool left_ = false, right_ = false, up_ = false, down_ = false;
};

}  // namespace eng
