#include "app/App.h"


#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <memory>

#include <pthread.h>
#include <signal.h>

#include "BuildSettings.h"
#include "app/Script.h"
#include "app/ServicesSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/FreedMemory.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/core/Random.h"
#include "engine/platform/PlatformHost.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/headless/HeadlessPlatformHost.h"
#include "engine/audio/Audio.h"
#include "engine/backend/sdl/SdlAudioDevice.h"
#include "engine/backend/sdl/SdlPlatformHost.h"
#include "engine/backend/sdl/SdlWindowBackend.h"
#include "localization/DeviceLanguage.h"
#include "scenes/Scenes.h"
#include "ui/AppContext.h"
#include "ui/GameScreens.h"

namespace app {
namespace {
constexpr const char* kOrganisation = "Dunwhistle";
constexpr const char* kAppName = "VitrellBlocks";
// Another copy of the game runs on the same data folder.
constexpr int kExitDataDirInUse = 4;
// The device settings that lived in the data folder before they had a folder of their own.
constexpr const char* kMovedSettings[] = {"window.json"};

std::unique_ptr<eng::PlatformHost> MakePlatform(const AppOptions& options) {
    eng::DesktopHost::Options facts{kOrganisation, kAppName, options.dataDir, true};
    if (options.headless) return std::make_unique<eng::HeadlessPlatformHost>(std::move(facts));
    return std::make_unique<eng::SdlPlatformHost>(std::move(facts));
}

// The platform is known to the engine's facts for as long as it lives.
struct HostBinding {
    explicit HostBinding(eng::PlatformHost& host) { eng::Platform::SetHost(&host); }
    ~HostBinding() { eng::Platform::SetHost(nullptr); }
    HostBinding(const HostBinding&) = delete;
    HostBinding& operator=(const HostBinding&) = delete;
};

// Settings kept in the data folder by older versions move to the settings
// folder once; one already there wins, and the old one is left alone.
void MoveOldSettings(const std::string& dataDir, const std::string& settingsDir) {
    std::error_code ec;
    if (std::filesystem::equivalent(dataDir, settingsDir, ec)) return;
    for (const char* name : kMovedSettings) {
        const std::filesystem::path from = std::filesystem::path(dataDir) / name;
        const std::filesystem::path to = std::filesystem::path(settingsDir) / name;
        if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(from, ec)) ||
            std::filesystem::exists(std::filesystem::symlink_status(to, ec)))
            continue;
        std::filesystem::rename(from, to, ec);
        if (ec) {  // another filesystem: copy, then remove the old one
            ec.clear();
            if (std::filesystem::copy_file(from, to, ec) && !ec) std::filesystem::remove(from, ec);
        }
        if (ec) eng::Log::Warning("Cannot move " + from.string() + " to " + to.string() + ": " + ec.message());
        else eng::Log::Info("Moved " + from.string() + " to " + to.string());
    }
}

// The device locale: a language named on the command line wins; otherwise a
// window run takes the user's languages. A headless run stays in English, so
// that tests and tools give the same result on every machine, unless
// `--language device` asks it to read them too.
std::string DeviceLocale(const std::string& language, bool headless, eng::PlatformHost& host) {
    if (language != "device" && (!language.empty() || headless)) return language;
    return ChooseDeviceLocale(host.UserLanguages());
}

// 0, or the exit code of a start that cannot go on. `lock` holds the data
// folder from here to the end of the run.
int PreparePlatform(const AppOptions& options, bool headless, eng::PlatformHost& host,
                    std::unique_ptr<eng::DataDirLock>& lock) {
    eng::Platform::SetDevelopmentBuild(BuildSettings::DEVELOPMENT_BUILD);
    eng::Log::SetEcho(BuildSettings::DEVELOPMENT_BUILD || options.verbose);
    std::string dataDir = options.dataDir;
    if (dataDir.empty()) dataDir = host.DefaultDataDir();
    if (dataDir.empty()) {
        std::cerr << "vitrell-blocks: cannot find a data folder; pass --data-dir\n";
        return 1;
    }
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        std::cerr << "vitrell-blocks: cannot create the data folder " << dataDir << ": " << ec.message() << "\n";
        return 1;
    }
    eng::Result<std::unique_ptr<eng::DataDirLock>> locked = host.LockDataDir(dataDir);
    if (!locked) {
        std::cerr << "vitrell-blocks: " << locked.error() << "\n";
        return kExitDataDirInUse;
    }
    lock = std::move(*locked);
    eng::Platform::SetDataDir(dataDir);
    const std::string settingsDir = host.SettingsDir();
    std::filesystem::create_directories(settingsDir, ec);
    if (settingsDir.empty() || ec) {
        eng::Log::Warning("Cannot create the settings folder " + settingsDir + "; settings stay in the data folder");
        eng::Platform::SetSettingsDir(dataDir);
    } else {
        MoveOldSettings(dataDir, settingsDir);
        eng::Platform::SetSettingsDir(settingsDir);
    }
    eng::Platform::SetDeviceLocale(DeviceLocale(options.language, headless, host));
    eng::Platform::SetUrlOpener([&host](const std::string& url) { host.OpenUrl(url); });
    if (options.seed) eng::Random::Seed(*options.seed);
    else eng::Random::SeedFromClock();
    return 0;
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

// Into the user's pictures folder, named by the time so that no earlier
// picture is replaced; the log names the file.
void WriteF12Screenshot(eng::Engine& engine, eng::Backend& backend) {
    eng::PlatformHost* host = eng::Platform::Host();
    const std::string folder = host ? host->PicturesDir() : eng::Platform::DataDir();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::time_t now = host ? static_cast<std::time_t>(host->WallClockSeconds()) : std::time(nullptr);
    char stamp[32] = "";
    std::tm local{};
    if (localtime_r(&now, &local)) std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H-%M-%S", &local);
    std::string path;
    for (int n = 1;; ++n) {
        path = folder + "Vitrell Blocks " + stamp + (n > 1 ? " (" + std::to_string(n) + ")" : "") + ".png";
        if (!std::filesystem::exists(path, ec)) break;
    }
    if (backend.Screenshot(engine, path)) eng::Log::Info("Screenshot written: " + path);
    else eng::Log::Warning("Cannot write the screenshot " + path);
}
}  // namespace

namespace {
int RunFrames(const AppOptions& options, eng::Engine& engine, eng::Backend& backend, ScriptRunner& script);
}  // namespace

int RunApp(const AppOptions& options) {
    eng::UseOneHeap();
    const bool headless = options.headless;
    const std::unique_ptr<eng::PlatformHost> host = MakePlatform(options);
    const HostBinding binding(*host);
    std::unique_ptr<eng::DataDirLock> dataDirLock;
    if (const int failed = PreparePlatform(options, headless, *host, dataDirLock)) return failed;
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
    eng::Engine engine(host->MakeRasterizer());
    AppContext context(engine, eng::Platform::DataDir());
    // The facades get the desktop's providers before the first scene.
    InstallServices(context, options.services, eng::Platform::DataDir(), host->UserDisplayName(), headless);
    SetServiceScreens(context, &screens);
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
