// The game sees its own layer and every layer below it; this must compile, so
// that the refusals of the other probes are the layers' doing.
#include "engine/core/Engine.h"
#include "engine/core/IntMatrix.h"
#include "engine/backend/Backend.h"
#include "fx/DisplayUtils.h"
#include "game/BrixelState.h"
#include "localization/Translator.h"
#include "pieces/Tetromino.h"
#include "progress/GlobalModel.h"
#include "scoring/Points.h"
#include "services/GameServices.h"
#include "ui/ScreenManager.h"
