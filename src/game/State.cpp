/*
 * Takes over the id string and binds the state to its machine.
 */
#include "game/State.h"

#include <utility>

State::State(FSM& owner, std::string stateId) : id(std::move(stateId)), fsm(owner) {}
