#pragma once
#include <initializer_list>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class State;

// The state registry and transition table of one machine, declared with the
// chained builder `From(a).To({&b, &c})`. Only states passed to From are
// registered; a state only ever named in To can never be entered. The table
// holds the machine's states without owning them.
class Transition {
public:
    // Registers `state` under its id unless that id is taken (a second object
    // with the same id is not registered) and makes it the state whose
    // targets the following To calls declare.
    Transition& From(State& state);
    // Appends a target to the From state's list unless that very object is
    // already in it.
    Transition& To(State& state);
    Transition& To(std::initializer_list<State*> states);

    // Raises FSMError "FSM: State with id <id> not registered!".
    [[nodiscard]] State& GetState(std::string_view stateId) const;
    // Returns when `nextState` is among the targets of `currentState.id`;
    // raises FSMError "FSM: Invalid state transition from <a> to <b>" otherwise.
    void CheckNextState(const State& currentState, const State& nextState) const;

    // The declared targets of a registered id in declaration order (empty for
    // an unknown id).
    [[nodiscard]] const std::vector<State*>& TargetsOf(const std::string& stateId) const;

private:
    // Looked up by a view, so a change of state named by a literal makes no string.
    struct IdHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view id) const noexcept { return std::hash<std::string_view>{}(id); }
    };
    std::unordered_map<std::string, State*, IdHash, std::equal_to<>> registeredStates;
    std::unordered_map<std::string, std::vector<State*>> transitions;
    State* from = nullptr;
};
