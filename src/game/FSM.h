#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/State.h"
#include "game/Transition.h"

// A machine of named states with an explicit table of allowed transitions.
// A derived machine creates its states with CreateState, declares the table in
// `transition` and makes the first ChangeState, which any registered state
// accepts. The machine owns its states; they live exactly as long as it does.
class FSM {
public:
    FSM() = default;
    virtual ~FSM() = default;
    FSM(const FSM&) = delete;
    FSM& operator=(const FSM&) = delete;

    // Exits the current state and enters the registered state `nextStateId`.
    // An unknown id or a transition missing from the table raises FSMError
    // before anything is exited, so the machine keeps its state. Changing to
    // the current state exits and re-enters it, where the table allows it.
    // An OnStateEnter may change again; that change runs to completion inside
    // this call, which has nothing left to do afterwards.
    void ChangeState(std::string_view nextStateId);

    // None before the first change.
    [[nodiscard]] State* CurrentState() const { return currentState; }

protected:
    template <class S, class... Args>
    S& CreateState(Args&&... args) {
        static_assert(std::is_base_of_v<State, S>);
        auto state = std::make_unique<S>(std::forward<Args>(args)...);
        S& ref = *state;
        states_.push_back(std::move(state));
        return ref;
    }

    Transition transition;

private:
    std::vector<std::unique_ptr<State>> states_;
    State* currentState = nullptr;
};
