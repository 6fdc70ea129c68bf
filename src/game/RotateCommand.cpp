/*
 * Passes the rotation request to whichever state it is given.
 */
#include "game/RotateCommand.h"

#include "game/BrixelState.h"

namespace Pelwick {

void RotateCommand::execute(BrixelState& state) const { state.OnRotatePressed(); }

}  // namespace Pelwick
