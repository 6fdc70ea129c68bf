#pragma once
#include "game/BrixelState.h"
#include "game/FSM.h"

class GameField;

// The machine that carries one level from its first frame to game over. It
// owns its ten states, declares which may follow which, and enters
// "InitState" while it is being built, so by the time the constructor returns
// the level already stands in the tutorial or the count-down.
class BrixelFSM : public FSM {
public:
    explicit BrixelFSM(GameField& game);

    // Every state of this machine is a BrixelState; none before the first change.
    [[nodiscard]] BrixelState* GetCurrentState() const { return static_cast<BrixelState*>(CurrentState()); }
    [[nodiscard]] const std::vector<State*>& TargetsOf(const std::string& id) const {
        return transition.TargetsOf(id);
    }

    GameField* game;
};
