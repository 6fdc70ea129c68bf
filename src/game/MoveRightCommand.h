#pragma once
#include "pieces/Command.h"

namespace Pelwick {

// A swipe to the right: one column right, where the state moves pieces.
class MoveRightCommand final : public Command {
public:
    void execute(BrixelState& state) const override;
};

}  // namespace Pelwick
