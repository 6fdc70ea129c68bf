// The round model knows no state, scene object or save.
#include "game/GameField.h"
