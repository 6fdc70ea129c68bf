#pragma once
#include "pieces/Command.h"

namespace Pelwick {

// The start of a vertical drag: the fast fall starts, as if the fall button went down.
class StartDragYCommand final : public Command {
public:
    void execute(BrixelState& state) const override;
};

}  // namespace Pelwick
