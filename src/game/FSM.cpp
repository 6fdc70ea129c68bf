/*
 * Looks up and checks the target before leaving the old state, and records it before entering, so
 * a nested change starts from the new state.
 */
#include "game/FSM.h"

void FSM::ChangeState(std::string_view nextStateId) {
    State& next = transition.GetState(nextStateId);
    if (currentState != nullptr) {
        transition.CheckNextState(*currentState, next);
        currentState->OnStateExit();
    }
    currentState = &next;
    next.OnStateEnter();
}
