#include "app/App.h"


#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <utility>

#include "BuildSettings.h"
#include "app/Hosts.h"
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
#include "engine/backend/sdl/SdlSignals.h"
#include "engine/backend/sdl/SdlThreads.h"
#include "engine/backend/sdl/SdlWindowBackend.h"
#include "localization/DeviceLanguage.h"
#include "scenes/Scenes.h"
#include "app/AppContext.h"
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

}  // namespace

App::App() = default;

App::~App() { Shutdown(); }

std::optional<int> App::Init(const AppOptions& options) {
    options_ = options;
    eng::UseOneHeap();
    const bool headless = options.headless;
    if (!PreparePlatform(options, headless)) return 1;
    scripted_ = !options.script.empty();
    if (options.script == "-") {
        script_.UseStream(std::cin);
    } else if (scripted_) {
        if (const eng::Status loaded = script_.LoadFile(options.script); !loaded) {
            std::cerr << "vitrell-blocks: " << loaded.error() << "\n";
            return 2;
        }
    }

    try {
        if (headless) backend_ = std::make_unique<eng::HeadlessBackend>();
        else backend_ = std::make_unique<eng::SdlWindowBackend>(540, 960, "Vitrell Blocks", BuildSettings::APP_ID,
                                                                eng::RendererChoiceFromName(options.renderer));
    } catch (const std::exception& e) {
        std::cerr << "vitrell-blocks: " << e.what() << "\n";
        return 1;
    }

    shutDown_ = false;
    screens_ = std::make_unique<GameScreens>();
    engine_ = std::make_unique<eng::Engine>();
    // Before the context: the save writer and the store worker take their
    // threads (or none) from the engine when they are made.
    engine_->UseWork(eng::DesktopWork(!options.noThreads));
    context_ = std::make_unique<AppContext>(*engine_, eng::Platform::DataDir());
    // The facades get the desktop's providers before the first scene.
    InstallServices(*context_, options.services, eng::Platform::DataDir(), headless);
    SetServiceScreens(screens_.get());
    eng::InstallStopHandlers();
    if (!headless) engine_->audio().SetDevice(std::make_unique<eng::SdlAudioDevice>());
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
    if (eng::StopRequested()) appEvents_.push_back(eng::AppEvent::Terminating);
    backend_->TakeAppEvents(appEvents_);
}

FrameOutcome App::Step(float dt) {
    const bool headless = options_.headless;
    eng::Engine& engine = *engine_;
    // A stop asked from outside ends the run before this frame; the shutdown
    // still flushes the save, and the exit is a clean one.
    appEvents_.clear();
    if (eng::StopRequested()) return {false, 0};
    const double frameTime =
        headless ? static_cast<double>(frames_ + 1) / options_.fps : engine.clock().realTime + dt;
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
            std::cerr << "vitrell-blocks: " << read.error() << "\n";
            return {false, 2};
        }
        if (const eng::Status input = script_.CollectInput(engine, frameTime, events_, appEvents_); !input) {
            std::cerr << "vitrell-blocks: " << input.error() << "\n";
            return {false, 3};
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
    ++frames_;
    if (focusLost) context_->progress().saves().Flush();
    if (screenshotKey) WriteF12Screenshot();
    if (scripted_) {
        if (const eng::Status output = script_.RunOutputs(engine, *backend_, frameTime, quit); !output) {
            std::cerr << "vitrell-blocks: " << output.error() << "\n";
            return {false, 3};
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

void App::WriteF12Screenshot() {
    const std::string path = eng::Platform::DataDir() + "screenshot-" + std::to_string(++screenshots_) + ".png";
    if (backend_->Screenshot(*engine_, path)) eng::Log::Info("Screenshot written: " + path);
}

void App::Shutdown() {
    if (std::exchange(shutDown_, true)) return;
    if (options_.frameStats) stats_.Print();
    context_.reset();
    engine_.reset();
    screens_.reset();
    backend_.reset();
}

int RunApp(const AppOptions& options) {
    App app;
    if (const std::optional<int> failed = app.Init(options)) return *failed;
    const int code = options.headless ? RunHeadlessHost(app, options.fps) : RunDesktopHost(app);
    app.Shutdown();
    return code;
}

}  // namespace app
