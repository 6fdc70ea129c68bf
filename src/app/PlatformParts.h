#pragma once
#include <cstddef>
#include <memory>

#include "app/AppOptions.h"
#include "engine/audio/AudioDevice.h"
#include "engine/backend/Backend.h"
#include "engine/platform/PlatformHost.h"

namespace app {

// What one platform gives the app, and all the app asks of where it runs: its
// facts (a PlatformHost), then, once the data folder is set up, the backend
// (events in, frames out) and the sound output. The app itself (App.cpp) names
// no platform: the desktop's parts are in DesktopParts.cpp, the browser's in
// web/, and a new platform adds its own file beside them.
class PlatformParts {
public:
    virtual ~PlatformParts() = default;
    // The platform's facts for this run's options.
    [[nodiscard]] virtual std::unique_ptr<eng::PlatformHost> MakeHost(const AppOptions& options) = 0;
    // The backend; throws std::exception with a message for the player when
    // there is none (no display, no GL).
    [[nodiscard]] virtual std::unique_ptr<eng::Backend> MakeBackend(const AppOptions& options) = 0;
    // Where the mixer's samples go; null keeps the engine's silent device.
    [[nodiscard]] virtual std::unique_ptr<eng::AudioDevice> MakeAudio(const AppOptions& options) = 0;
    // How many threads side-by-side work (the clips made at start) may use.
    [[nodiscard]] virtual std::size_t HelperThreads() = 0;
    // Called once the backend runs: where a stop asked from outside (a
    // signal) is turned into AppEvent::Terminating.
    virtual void WatchForStop() {}
};

// The Linux desktop: SDL's window or the headless backend, the POSIX facts.
[[nodiscard]] std::unique_ptr<PlatformParts> DesktopParts();

}  // namespace app
