#pragma once
#include <string>

#include "engine/core/Math.h"
#include "game/State.h"

class BrixelFSM;
class GameField;
class Tetromino;

// The base of every game state: one operation per kind of player input, so
// the game field and the input commands can talk to whichever state is
// current, and the helpers several states share for the preview queue and
// for placing the falling piece. The base ignores moves, drops and
// rotations; held side buttons are only remembered in the game field's flags.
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

    // Where every preview piece sits under the queue holder: its top-left
    // occupied cell at the holder's origin. The index does not enter it.
    [[nodiscard]] eng::Vec2 CalcQueuePosition(int index, const Tetromino& tetromino) const;
    void RepositionQueue();

protected:
    void AddTetrominoToQueue(Tetromino& tetromino);
    // Kills the falling piece's tweens and puts it on its cell at once.
    void UpdateTetrominoPosition();
    // Kills the falling piece's tweens and glides it to its cell, linear, game time.
    void TweenTetrominoPosition(float duration);

    GameField* game;
};
