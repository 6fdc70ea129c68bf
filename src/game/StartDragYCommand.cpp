/*
 * Hands the command to the state's fall-button handler and keeps no data.
 */
#include "game/StartDragYCommand.h"

#include "game/BrixelState.h"

namespace Pelwick {

void StartDragYCommand::execute(BrixelState& state) const { state.OnFallButtonDown(); }

}  // namespace Pelwick
