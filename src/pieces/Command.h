#pragma once

class BrixelState;

namespace Pelwick {

// One input action, run on the game state that is current when it runs (the
// game field looks the state up again for every command of a frame, since a
// command may change it). Commands hold no state: one instance of each serves
// the whole level, owned by whoever binds it to the gesture recogniser.
class Command {
public:
    Command() = default;
    virtual ~Command() = default;
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    // The base does nothing.
    virtual void execute(BrixelState& state) const;
};

}  // namespace Pelwick
