#pragma once
#include "pieces/Command.h"

namespace Pelwick {

// The end of a vertical drag: the normal fall resumes, as if the fall button came up.
class EndDragYCommand final : public Command {
public:
    void execute(BrixelState& state) const override;
};

}  // namespace Pelwick
