#include "pieces/Command.h"

namespace Pelwick {

void Command::execute(BrixelState& /*state*/) const {}

}  // namespace Pelwick
