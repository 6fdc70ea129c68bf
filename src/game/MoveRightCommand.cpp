/*
 * Mirrors MoveLeftCommand with a column step of +1 for the state.
 */
#include "game/MoveRightCommand.h"

#include "game/BrixelState.h"

namespace Pelwick {

void MoveRightCommand::execute(BrixelState& state) const { state.MoveHorizontal(1); }

}  // namespace Pelwick
