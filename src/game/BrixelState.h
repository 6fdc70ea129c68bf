#pragma once
#include <string>

#include "game/State.h"

class BrixelFSM;
class GameField;

// The base of every game state: one operation per kind of player input, so
// the game field and the input commands can talk to whichever state is
// current. The base ignores moves, drops and rotations; held side buttons are
// only remembered by the game field.
class BrixelState : public State {
public:
    BrixelState(BrixelFSM& fsm, std::string id);

    void OnStateEnter() override {}
    void OnStateExit() override {}
    virtual void OnLeftButtonDown();
    virtual void OnLeftButtonUp();
    virtual void OnRightButtonDown();
    virtual void OnRightButtonUp();
    virtual void OnFallButtonDown() {}
    virtual void OnFallButtonUp() {}
    virtual void OnRotatePressed() {}
    virtual void OnRestartPressed() {}
    virtual void OnPausePressed(bool /*isPaused*/) {}
    // dir is -1 for left, +1 for right.
    virtual void MoveHorizontal(int /*dir*/) {}
    virtual bool TryDropVertical(bool /*isForced*/) { return false; }
    virtual void CreateTrail() {}
    // Called by the game field on every unpaused frame after the guard.
    virtual void Update() {}

protected:
    GameField* game;
};
