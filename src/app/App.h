#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/FrameStats.h"
#include "app/Script.h"
#include "engine/backend/Backend.h"
#include "engine/input/Input.h"
#include "engine/platform/PlatformHost.h"

class AppContext;
class GameScreens;

namespace app {
class PlatformParts;
}  // namespace app

namespace eng {
class Engine;
}  // namespace eng

namespace app {

// What one frame tells its host: go on, or stop with this exit code.
struct FrameOutcome {
    bool goOn = true;
    int exitCode = 0;
};

// The game as its host sees it: Init once, then Frame once a frame for as
// long as it says to go on, then Shutdown. Frame never waits or sleeps, so a
// host that is called back by its platform (a browser's animation frame) can
// drive it as well as a loop; the one exception is a script read from
// standard input, which in lockstep waits for its next line.
class App {
public:
    App();
    ~App();  // shuts down when nobody has
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Sets up the platform facts, the backend, the engine, the context and the
    // first scene. Returns the exit code when the run cannot start.
    [[nodiscard]] std::optional<int> Init(const AppOptions& options, PlatformParts& platform);
    // One step of `dt` seconds of real time: app events, input, the script's
    // lines that are due, the engine's step, the script's outputs, drawing.
    // A run with a fixed step (headless) keeps its clock by counting frames.
    [[nodiscard]] FrameOutcome Frame(float dt);
    // The frame statistics, then the context (the final flush of the save),
    // the engine and the backend. Runs once.
    void Shutdown();

    [[nodiscard]] eng::Backend& backend() { return *backend_; }
    [[nodiscard]] eng::Engine& engine() { return *engine_; }
    [[nodiscard]] eng::PlatformHost& host() { return *host_; }
    [[nodiscard]] ScriptRunner& script() { return script_; }
    [[nodiscard]] AppContext& context() { return *context_; }
    // Frames run so far, and the last script line that failed in a run whose
    // host hands the lines over (empty: none).
    [[nodiscard]] long long frames() const { return frames_; }
    [[nodiscard]] const std::string& lastScriptError() const { return lastScriptError_; }

private:
    [[nodiscard]] FrameOutcome Step(float dt);
    // The stop asked by a signal, and the backend's app events.
    void PollAppEvents();
    void WriteF12Screenshot();
    void ReportScriptError(const std::string& message);

    AppOptions options_;
    bool scripted_ = false;
    // The platform and this copy's hold on its data folder: first made, last gone.
    std::unique_ptr<eng::PlatformHost> host_;
    std::unique_ptr<eng::DataDirLock> dataDirLock_;
    ScriptRunner script_;
    std::unique_ptr<eng::Backend> backend_;
    // The game draws the screens a phone's SDK would; the providers ask it,
    // so it outlives them.
    std::unique_ptr<GameScreens> screens_;
    std::unique_ptr<eng::Engine> engine_;
    // After the engine and before the first scene; it goes first at the end,
    // and its shutdown makes the final flush of the save file.
    std::unique_ptr<AppContext> context_;
    std::vector<eng::InputEvent> events_;
    std::vector<eng::AppEvent> appEvents_;
    bool inBackground_ = false;
    long long frames_ = 0;  // the fixed-step clock counts frames, so it never drifts from k / fps
    FrameStats stats_;
    std::string lastScriptError_;
    bool shutDown_ = true;  // until Init
};

// The desktop's start (Hosts.cpp): runs the app with the host its options ask
// for (a window or headless) and returns the exit code.
int RunApp(const AppOptions& options);

}  // namespace app
