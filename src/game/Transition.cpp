/*
 * Fills two maps through the chained From and To calls: id to state object, and id to permitted
 * targets. GetState resolves a name through the first, CheckNextState tests a move against the
 * second, and both throw FSMError on failure. The builder calls share the pending From state, so
 * their order matters.
 */
#include "game/Transition.h"

#include <algorithm>

#include "game/FSMError.h"
#include "game/State.h"

Transition& Transition::From(State& state) {
    if (registeredStates.try_emplace(state.id, &state).second) transitions.try_emplace(state.id);
    // Set even when the id was already taken: targets are filed under the id, so a repeated From
    // extends the existing list.
    from = &state;
    return *this;
}

Transition& Transition::To(State& state) {
    // A target without a From state would land in no list; that is a fault in
    // the table's declaration, not something to skip quietly.
    if (from == nullptr) throw FSMError("FSM: To(" + state.id + ") declared before any From");
    std::vector<State*>& targets = transitions[from->id];
    if (std::find(targets.begin(), targets.end(), &state) == targets.end()) targets.push_back(&state);
    return *this;
}

Transition& Transition::To(std::initializer_list<State*> states) {
    for (State* state : states) To(*state);
    return *this;
}

State& Transition::GetState(std::string_view stateId) const {
    const auto it = registeredStates.find(stateId);
    if (it == registeredStates.end())
        throw FSMError("FSM: State with id " + std::string(stateId) + " not registered!");
    return *it->second;
}

void Transition::CheckNextState(const State& currentState, const State& nextState) const {
    const std::vector<State*>& targets = TargetsOf(currentState.id);
    // Targets are compared by address, so another object with the same id is refused.
    if (std::find(targets.begin(), targets.end(), &nextState) == targets.end())
        throw FSMError("FSM: Invalid state transition from " + currentState.id + " to " + nextState.id);
}

const std::vector<State*>& Transition::TargetsOf(const std::string& stateId) const {
    static const std::vector<State*> kNone;
    const auto it = transitions.find(stateId);
    return it == transitions.end() ? kNone : it->second;
}
