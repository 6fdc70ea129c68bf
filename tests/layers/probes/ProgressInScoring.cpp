// The points rule sees nothing of the game above it, the records included.
#include "progress/GlobalModel.h"
#include "scoring/Points.h"
