#include "app/App.h"


#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>

#include <pthread.h>
#include <signal.h>

#include "BuildSettings.h"
#include "app/FullScreenSync.h"
#include "app/Script.h"
#include "app/ServicesSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/FreedMemory.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/core/Random.h"
#include "engine/platform/UserLocales.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/audio/Audio.h"
#include "engine/backend/sdl/SdlAudioDevice.h"
#include "engine/backend/sdl/SdlPlatform.h"
#include "engine/backend/sdl/SdlWindowBackend.h"
#include "localization/DeviceLanguage.h"
#include "scenes/Scenes.h"
#include "ui/AppContext.h"
#include "ui/GameScreens.h"

namespace app {
namespace {
constexpr const char* kOrganisation = "Dunwhistle";
constexpr const char* kAppName = "VitrellBlocks";

// The device locale: a language named on the command line wins; otherwise a
// window run takes the user's languages. A headless run stays in English, so
// that tests and tools give the same result on every machine, unless
// `--language device` asks it to read them too.
std::string DeviceLocale(const std::string& language, bool headless) {
    if (language != "device" && (!language.empty() || headless)) return language;
    return ChooseDeviceLocale(eng::UserLocales(eng::SdlPreferredLocales()));
}

bool PreparePlatform(const AppOptions& options, bool headless) {
    eng::Platform::SetDevelopmentBuild(BuildSettings::DEVELOPMENT_BUILD);
    eng::Log::SetEcho(BuildSettings::DEVELOPMENT_BUILD || options.verbose);
    std::string dataDir = options.dataDir;
    if (dataDir.empty()) dataDir = eng::SdlPrefPath(kOrganisation, kAppName);
    if (dataDir.empty()) {
        std::cerr << "vitrell-blocks: cannot find a data folder; pass --data-dir\n";
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        std::cerr << "vitrell-blocks: cannot create the data folder " << dataDir << ": " << ec.message() << "\n";
        return false;
    }
    eng::Platform::SetDataDir(dataDir);
    eng::Platform::SetDeviceLocale(DeviceLocale(options.language, headless));
    if (!headless) eng::Platform::SetUrlOpener(eng::SdlOpenUrl);
    if (options.seed) eng::Random::Seed(*options.seed);
    else eng::Random::SeedFromClock();
    return true;
}

// Set by SIGTERM and SIGINT; the frame loop ends at the next frame, so the
// context's shutdown still runs.
volatile std::sig_atomic_t gStopRequested = 0;
pthread_t gMainThread;

// The kernel may hand a process's signal to any of its threads (the store's
// or the save file's writer); the main thread is then signalled too, so that
// its read of a piped script is interrupted as well.
extern "C" void RequestStop(int signal) {
    gStopRequested = 1;
    if (!pthread_equal(pthread_self(), gMainThread)) pthread_kill(gMainThread, signal);
}

// Without SA_RESTART, so that a read of a script from standard input that is
// waiting for its next line returns and the run can end.
void InstallStopHandlers() {
    gMainThread = pthread_self();
    struct sigaction action {};
    action.sa_handler = RequestStop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

void WriteF12Screenshot(eng::Engine& engine, eng::Backend& backend) {
    static int count = 0;
    const std::string path = eng::Platform::DataDir() + "screenshot-" + std::to_string(++count) + ".png";
    if (backend.Screenshot(engine, path)) eng::Log::Info("Screenshot written: " + path);
}
}  // namespace

namespace {
int RunFrames(const AppOptions& options, eng::Engine& engine, eng::Backend& backend, ScriptRunner& script);
}  // namespace

int RunApp(const AppOptions& options) {
    eng::UseOneHeap();
    const bool headless = options.headless;
    if (!PreparePlatform(options, headless)) return 1;
    ScriptRunner script;
    if (options.script == "-") {
        script.UseStream(std::cin);
    } else if (!options.script.empty()) {
        if (const eng::Status loaded = script.LoadFile(options.script); !loaded) {
            std::cerr << "vitrell-blocks: " << loaded.error() << "\n";
            return 2;
        }
    }

    std::unique_ptr<eng::Backend> backend;
    try {
        if (headless) backend = std::make_unique<eng::HeadlessBackend>();
        else backend = std::make_unique<eng::SdlWindowBackend>(540, 960, "Vitrell Blocks", BuildSettings::APP_ID,
                                                               eng::RendererChoiceFromName(options.renderer));
    } catch (const std::exception& e) {
        std::cerr << "vitrell-blocks: " << e.what() << "\n";
        return 1;
    }

    // The game draws the screens a phone's SDK would; the providers ask it,
    // so it outlives them.
    GameScreens screens;
    // The context after the engine and before the first scene; it goes first
    // at the end, and its shutdown makes the final flush of the save file.
    eng::Engine engine;
    AppContext context(engine, eng::Platform::DataDir());
    // The facades get the desktop's providers before the first scene.
    InstallServices(context, options.services, eng::Platform::DataDir(), headless);
    SetServiceScreens(&screens);
    InstallStopHandlers();
    if (!headless) engine.audio().SetDevice(std::make_unique<eng::SdlAudioDevice>());
    scenes::RegisterScenes(engine);
    if (auto* window = dynamic_cast<eng::SdlWindowBackend*>(backend.get())) {
        int w = 0, h = 0;
        std::vector<unsigned char> icon = scenes::DrawWindowIcon(w, h);
        window->SetIcon(icon, w, h);
    }
    try {
        engine.LoadSceneNow(options.scene.empty() ? scenes::kStartupScene : options.scene);
    } catch (const std::exception& e) {
        std::cerr << "vitrell-blocks: " << e.what() << "\n";
        return 2;
    }

    try {
        return RunFrames(options, engine, *backend, script);
    } catch (const std::exception& e) {
        // A fault that escapes the frame, such as a font that is not installed.
        std::cerr << "vitrell-blocks: " << e.what() << "\n";
        return 1;
    }
}

namespace {
// Frame work times; the window's include waiting for the display's refresh.
class FrameStats {
public:
    void Add(std::chrono::steady_clock::duration d) {
        samples_.push_back(std::chrono::duration<double, std::milli>(d).count());
    }
    void Print() const {
        if (samples_.empty()) return;
        std::vector<double> sorted = samples_;
        std::sort(sorted.begin(), sorted.end());
        const auto at = [&sorted](double q) { return sorted[static_cast<std::size_t>(q * (sorted.size() - 1))]; };
        std::fprintf(stderr, "frame stats: %zu frames, median %.3f ms, p99 %.3f ms, max %.3f ms\n", sorted.size(),
                     at(0.5), at(0.99), sorted.back());
    }

private:
    std::vector<double> samples_;
};

int RunFrames(const AppOptions& options, eng::Engine& engine, eng::Backend& backend, ScriptRunner& script) {
    const bool headless = options.headless;
    const bool scripted = !options.script.empty();
    const float fixedStep = 1.f / static_cast<float>(options.fps);
    auto last = std::chrono::steady_clock::now();
    std::vector<eng::InputEvent> events;
    FrameStats stats;
    long long frames = 0;  // the headless clock counts frames, so it never drifts from k / fps
    struct Report {
        const FrameStats& stats;
        bool on;
        ~Report() {
            if (on) stats.Print();
        }
    } report{stats, options.frameStats};
    for (;;) {
        float dt = fixedStep;
        if (!headless) {
            const auto now = std::chrono::steady_clock::now();
            dt = std::min(0.1f, std::chrono::duration<float>(now - last).count());
            last = now;
        }
        if (gStopRequested) break;
        const double frameTime =
            headless ? static_cast<double>(frames + 1) / options.fps : engine.clock().realTime + dt;
        if (options.until && frameTime > *options.until + 1e-9) break;

        events.clear();
        backend.PollEvents(events);
        bool quit = false;
        bool screenshotKey = false;
        for (const eng::InputEvent& e : events) {
            if (e.type == eng::InputEvent::Type::Quit) quit = true;
            if (e.type == eng::InputEvent::Type::KeyDown && e.key == eng::Key::F12) screenshotKey = true;
        }
        if (scripted) {
            if (const eng::Status read = script.FillUntil(frameTime); !read) {
                std::cerr << "vitrell-blocks: " << read.error() << "\n";
                return 2;
            }
            if (const eng::Status input = script.CollectInput(engine, frameTime, events); !input) {
                std::cerr << "vitrell-blocks: " << input.error() << "\n";
                return 3;
            }
        }
        const auto workStart = std::chrono::steady_clock::now();
        engine.Step(dt, events);
        SyncFullScreen(backend, events);
        ++frames;
        if (screenshotKey) WriteF12Screenshot(engine, backend);
        if (scripted) {
            if (const eng::Status output = script.RunOutputs(engine, backend, frameTime, quit); !output) {
                std::cerr << "vitrell-blocks: " << output.error() << "\n";
                return 3;
            }
        }
        if (headless && options.frameStats) static_cast<eng::HeadlessBackend&>(backend).RenderFrame(engine);
        else backend.Present(engine);
        if (options.frameStats) stats.Add(std::chrono::steady_clock::now() - workStart);
        backend.WaitForNextFrame();
        if (quit) break;
        if (headless && scripted && !options.until && script.Finished()) break;
        if (headless && !scripted && !options.until) break;
    }
    return 0;
}
}  // namespace

}  // namespace app
