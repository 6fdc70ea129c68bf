// The round model sees the integer matrix and nothing else of the engine.
#include "engine/core/IntMatrix.h"
#include "engine/core/Node.h"
