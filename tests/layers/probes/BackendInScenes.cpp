// Only the app chooses and sees a backend.
#include "engine/backend/sdl/SdlWindowBackend.h"
