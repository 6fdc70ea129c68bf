#pragma once

// The base of every game state: one operation per kind of player input, so
// the game field and the input commands can talk to whichever state is
// current. The base ignores them; only the states that act on input override.
//
// For now this holds only the input slots the gesture commands call.
class BrixelState {
public:
    BrixelState() = default;
    virtual ~BrixelState() = default;
    BrixelState(const BrixelState&) = delete;
    BrixelState& operator=(const BrixelState&) = delete;

    virtual void OnFallButtonDown() {}
    virtual void OnFallButtonUp() {}
    virtual void OnRotatePressed() {}
    // dir is -1 for left, +1 for right.
    virtual void MoveHorizontal(int /*dir*/) {}
};
