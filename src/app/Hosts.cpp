/*
 * Runs the app's frames until one says stop, then passes on its exit code; the desktop loop
 * measures its time and waits between frames, the headless one feeds a fixed step without waiting.
 */
#include "app/Hosts.h"

#include <algorithm>
#include <chrono>

#include "app/App.h"
#include "app/PlatformParts.h"

namespace app {

int RunDesktopHost(App& app) {
    auto last = std::chrono::steady_clock::now();
    for (;;) {
        const auto now = std::chrono::steady_clock::now();
        // After a stall of 3 seconds the game moves on by only 0.1.
        const float dt = std::min(0.1f, std::chrono::duration<float>(now - last).count());
        last = now;
        const FrameOutcome outcome = app.Frame(dt);
        if (!outcome.goOn) return outcome.exitCode;
        app.backend().WaitForNextFrame();
    }
}

int RunHeadlessHost(App& app, int fps) {
    const float step = 1.f / static_cast<float>(fps);
    for (;;) {
        const FrameOutcome outcome = app.Frame(step);
        if (!outcome.goOn) return outcome.exitCode;
    }
}

int RunApp(const AppOptions& options) {
    App app;
    const std::unique_ptr<PlatformParts> platform = DesktopParts();
    // A failed start leaves the shutdown to App's destructor.
    if (const std::optional<int> failed = app.Init(options, *platform)) return *failed;
    const int code = options.headless ? RunHeadlessHost(app, options.fps) : RunDesktopHost(app);
    app.Shutdown();
    return code;
}

}  // namespace app
