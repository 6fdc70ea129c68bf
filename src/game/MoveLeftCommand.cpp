/*
 * Hands the state a column step of -1; the state decides what moves.
 */
#include "game/MoveLeftCommand.h"

#include "game/BrixelState.h"

namespace Pelwick {

void MoveLeftCommand::execute(BrixelState& state) const { state.MoveHorizontal(-1); }

}  // namespace Pelwick
