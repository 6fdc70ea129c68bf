#include "app/App.h"


#include <chrono>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <memory>
#include <utility>

#include "BuildSettings.h"
#include "app/FullScreenSync.h"
#include "app/PlatformParts.h"
#include "app/ServicesSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/FreedMemory.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/core/Random.h"
#include "engine/platform/PlatformHost.h"
#include "engine/audio/Audio.h"
#include "engine/platform/Work.h"
#include "game/BrixelState.h"
#include "game/GameField.h"
#include "localization/DeviceLanguage.h"
#include "scenes/Scenes.h"
#include "app/AppContext.h"
#include "ui/GameScreens.h"

namespace app {
namespace {
// Another copy of the game runs on the same data folder.
constexpr int kExitDataDirInUse = 4;
// The device settings that lived in the data folder before they had a folder of their own.
constexpr const char* kMovedSettings[] = {"window.json"};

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

// A round that is being played: the level's game, not paused, not over.
bool RoundRunning(const eng::Engine& engine) {
    const GameField* game = engine.FindComponent<GameField>();
    const BrixelState* state = game ? game->GetCurrentState() : nullptr;
    return state && !game->IsPaused() && state->id != "GameOverState";
}

// Into the user's pictures folder, named by the time so that no earlier
// picture is replaced; the log names the file.
std::string ScreenshotPath(eng::PlatformHost* host) {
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
    return path;
}
}  // namespace

App::App() = default;

App::~App() { Shutdown(); }

std::optional<int> App::Init(const AppOptions& options, PlatformParts& platform) {
    options_ = options;
    eng::UseOneHeap();
    const bool headless = options.headless;
    host_ = platform.MakeHost(options);
    eng::Platform::SetHost(host_.get());
    if (const int failed = PreparePlatform(options, headless, *host_, dataDirLock_)) return failed;
    scripted_ = !options.script.empty() || options.hostScript;
    if (options.script == "-") {
        script_.UseStream(std::cin);
    } else if (!options.script.empty()) {
        if (const eng::Status loaded = script_.LoadFile(options.script); !loaded) {
            std::cerr << "vitrell-blocks: " << loaded.error() << "\n";
            return 2;
        }
    }

    try {
        backend_ = platform.MakeBackend(options);
    } catch (const std::exception& e) {
        std::cerr << "vitrell-blocks: " << e.what() << "\n";
        return 1;
    }

    shutDown_ = false;
    screens_ = std::make_unique<GameScreens>();
    engine_ = std::make_unique<eng::Engine>(host_->MakeRasterizer());
    // Before the context: the save writer and the store worker take their
    // threads (or none) from the engine when they are made.
    engine_->UseWork(eng::Work::Of(*host_, platform.HelperThreads()));
    context_ = std::make_unique<AppContext>(*engine_, eng::Platform::DataDir());
    // The facades get the desktop's providers before the first scene.
    const auto storeKind = svc::ParseStoreKind(options.servicesStore);
    InstallServices(*context_, options.services, eng::Platform::DataDir(), host_->UserDisplayName(), headless,
                    storeKind ? *storeKind : svc::DefaultStoreKind());
    SetServiceScreens(*context_, screens_.get());
    platform.WatchForStop();
    if (std::unique_ptr<eng::AudioDevice> audio = platform.MakeAudio(options)) engine_->audio().SetDevice(std::move(audio));
    scenes::RegisterScenes(*engine_);
    {
        int w = 0, h = 0;
        std::vector<unsigned char> icon = scenes::DrawWindowIcon(w, h);
        backend_->SetIcon(icon, w, h);
    }
    try {
        engine_->LoadSceneNow(options.scene.empty() ? scenes::kStartupScene : options.scene);
    } catch (const std::exception& e) {
        std::cerr << "vitrell-blocks: " << e.what() << "\n";
        return 2;
    }
    return std::nullopt;
}

FrameOutcome App::Frame(float dt) {
    try {
        return Step(dt);
    } catch (const std::exception& e) {
        // A fault that escapes the frame, such as a font that is not installed.
        std::cerr << "vitrell-blocks: " << e.what() << "\n";
        return {false, 1};
    }
}

void App::PollAppEvents() {
    host_->PollAppEvents(appEvents_);
    backend_->TakeAppEvents(appEvents_);
}

FrameOutcome App::Step(float dt) {
    const bool headless = options_.headless;
    eng::Engine& engine = *engine_;
    // A stop asked from outside ends the run before this frame; the shutdown
    // still flushes the save, and the exit is a clean one.
    appEvents_.clear();
    host_->PollAppEvents(appEvents_);
    for (const eng::AppEvent e : appEvents_)
        if (e == eng::AppEvent::Terminating) return {false, 0};
    const double frameTime =
        headless || options_.fixedStep ? static_cast<double>(frames_ + 1) / options_.fps : engine.clock().realTime + dt;
    if (options_.until && frameTime > *options_.until + 1e-9) return {false, 0};

    events_.clear();
    backend_->PollEvents(events_);
    PollAppEvents();
    bool quit = false;
    bool screenshotKey = false;
    for (const eng::InputEvent& e : events_) {
        if (e.type == eng::InputEvent::Type::Quit) quit = true;
        if (e.type == eng::InputEvent::Type::KeyDown && e.key == eng::Key::F12) screenshotKey = true;
    }
    if (scripted_) {
        if (const eng::Status read = script_.FillUntil(frameTime); !read) {
            if (options_.hostScript) ReportScriptError(read.error());
            else {
                std::cerr << "vitrell-blocks: " << read.error() << "\n";
                return {false, 2};
            }
        }
        if (const eng::Status input = script_.CollectInput(engine, frameTime, events_, appEvents_); !input) {
            if (options_.hostScript) ReportScriptError(input.error());
            else {
                std::cerr << "vitrell-blocks: " << input.error() << "\n";
                return {false, 3};
            }
        }
    }
    // Going to the background or short of memory is focus loss: the round
    // pauses through the pause panel, and the save is flushed after the step.
    bool focusLost = false;
    for (const eng::AppEvent e : appEvents_) {
        switch (e) {
            case eng::AppEvent::Terminating: return {false, 0};
            // SDL reports going to the background twice (will, did): once is enough.
            case eng::AppEvent::EnteredBackground: focusLost |= !std::exchange(inBackground_, true); break;
            case eng::AppEvent::LowMemory: focusLost = true; break;
            case eng::AppEvent::EnteredForeground: inBackground_ = false; break;
        }
    }
    if (focusLost) {
        eng::InputEvent lost;
        lost.type = eng::InputEvent::Type::FocusLost;
        events_.push_back(lost);
    }
    const auto workStart = std::chrono::steady_clock::now();
    engine.Step(dt, events_);
    SyncFullScreen(*backend_, events_);
    // Twice a second is soon enough for a screensaver that starts after minutes.
    if (frames_ % 30 == 0) backend_->AllowScreenSaver(!RoundRunning(engine));
    ++frames_;
    if (focusLost) context_->progress().saves().Flush();
    if (screenshotKey) WriteF12Screenshot();
    if (scripted_) {
        if (const eng::Status output = script_.RunOutputs(engine, *backend_, frameTime, quit); !output) {
            if (options_.hostScript) ReportScriptError(output.error());
            else {
                std::cerr << "vitrell-blocks: " << output.error() << "\n";
                return {false, 3};
            }
        }
    }
    if (options_.frameStats) backend_->DrawForStats(engine);
    else backend_->Present(engine);
    if (options_.frameStats) stats_.Add(std::chrono::steady_clock::now() - workStart);
    if (quit) return {false, 0};
    if (headless && scripted_ && !options_.until && script_.Finished()) return {false, 0};
    if (headless && !scripted_ && !options_.until) return {false, 0};
    return {true, 0};
}

void App::ReportScriptError(const std::string& message) {
    lastScriptError_ = message;
    eng::Log::Warning("script: " + message);
}

void App::WriteF12Screenshot() {
    const std::string path = ScreenshotPath(host_.get());
    if (backend_->Screenshot(*engine_, path)) eng::Log::Info("Screenshot written: " + path);
    else eng::Log::Warning("Cannot write the screenshot " + path);
}

void App::Shutdown() {
    if (std::exchange(shutDown_, true)) return;
    if (options_.frameStats) stats_.Print();
    context_.reset();
    engine_.reset();
    screens_.reset();
    backend_.reset();
    // The platform last: everything above may still have asked it something.
    eng::Platform::SetHost(nullptr);
    dataDirLock_.reset();
    host_.reset();
}

}  // namespace app
