// The interface widgets sit below the scenes that place them.
#include "scenes/Scenes.h"
