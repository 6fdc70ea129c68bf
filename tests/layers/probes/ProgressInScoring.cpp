// The points rule sees nothing of the game above it, the records included.
#include "scoring/Points.h"
#include "progress/GlobalModel.h"
