#pragma once
#include <string>

class FSM;

// One state of a machine. `id` is the name of the state's own concrete class,
// which that class passes up, so a machine can hold at most one state of each
// class and addresses it by that name. A state lives exactly as long as its
// machine and keeps a reference back to it.
class State {
public:
    std::string id;
    FSM& fsm;

    State(FSM& fsm, std::string id);
    virtual ~State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    // The machine is already standing in this state when OnStateEnter runs,
    // so the entry may pass straight on with fsm.ChangeState.
    virtual void OnStateEnter() = 0;
    virtual void OnStateExit() = 0;
};
