// The pieces sit below the game and may not include it.
#include "game/BrixelState.h"
