#pragma once
#include "pieces/Command.h"

namespace Pelwick {

// A swipe to the left: one column left, where the state moves pieces.
class MoveLeftCommand final : public Command {
public:
    void execute(BrixelState& state) const override;
};

}  // namespace Pelwick
