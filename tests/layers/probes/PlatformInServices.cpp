// Only the app chooses a platform; the game asks the interface.
#include "engine/backend/desktop/DesktopHost.h"
