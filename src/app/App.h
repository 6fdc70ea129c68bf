#pragma once
#include "app/AppOptions.h"

namespace app {

// Sets up the platform facts, the engine, the backend and the scenes from the
// options, and runs the frame loop. Returns the process exit code.
int RunApp(const AppOptions& options);

}  // namespace app
