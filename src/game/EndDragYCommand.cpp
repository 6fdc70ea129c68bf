/*
 * Passes the event to the given state; the base BrixelState ignores it.
 */
#include "game/EndDragYCommand.h"

#include "game/BrixelState.h"

namespace Pelwick {

void EndDragYCommand::execute(BrixelState& state) const { state.OnFallButtonUp(); }

}  // namespace Pelwick
