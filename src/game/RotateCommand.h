#pragma once
#include "pieces/Command.h"

namespace Pelwick {

// A tap: a rotation attempt, where the state rotates pieces.
class RotateCommand final : public Command {
public:
    void execute(BrixelState& state) const override;
};

}  // namespace Pelwick
