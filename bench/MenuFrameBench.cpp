// Frames of the main menu against frames of a level, each built and drawn by
// the software renderer at the full logical size: the menu sliding in (its
// worst frame must not be slower than a level's), the settings screen with
// its language popup dropping in, and the heap allocations of a menu frame
// once it is shown, which should be none.
#include "engine/backend/sdl/SdlFontRasterizer.h"
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "CountingNew.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/input/UiSystem.h"
#include "engine/backend/sdl/SdlDraw.h"
#include "engine/render/Button.h"
#include "progress/SaveManager.h"
#include "progress/VitrellBlocksSave.h"
#include "scenes/Scenes.h"
#include "engine/backend/desktop/DesktopThreads.h"
#include "app/AppContext.h"

namespace {
using Clock = std::chrono::steady_clock;
constexpr float kDt = 1.f / 60.f;

// The app's scenes in an engine and context of their own, with a fresh data
// folder, drawn into a surface.
class MenuRig {
public:
    MenuRig() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        std::string pattern = (std::filesystem::temp_directory_path() / "vb-bench-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data());
        eng::Platform::SetDataDir(folder_);
        // The app's threads, so that saves are written off the frame as in play.
        engine.UseWork(eng::DesktopWork(true));
        context_ = std::make_unique<AppContext>(engine, folder_);
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        SDL_RenderSetLogicalSize(renderer_, 1080, 1920);
        draw_ = new eng::SdlDraw(renderer_);
        SaveManager<VitrellBlocksSave>::Instance().model.tutorialShown = true;
        scenes::RegisterScenes(engine);
        engine.LoadSceneNow(scenes::kStartupScene);
        for (int i = 0; i < 3; ++i) Frame();  // the menu is loaded and its first visit over
    }
    ~MenuRig() {
        delete draw_;
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
        context_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    MenuRig(const MenuRig&) = delete;
    MenuRig& operator=(const MenuRig&) = delete;
    double Frame() {
        const auto start = Clock::now();
        engine.Step(kDt);
        draw_->Render(engine);
        return std::chrono::duration<double>(Clock::now() - start).count();
    }
    void Open(const char* scene) {
        engine.LoadSceneNow(scene);
        Frame();
    }
    void Click(const char* name) {
        if (eng::Button* b = engine.ui().FindButton(engine, name)) b->Click();
    }

    eng::Engine engine{eng::MakeSdlFontRasterizer()};

private:
    std::string folder_;
    std::unique_ptr<AppContext> context_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    eng::SdlDraw* draw_ = nullptr;
};

// Frame times over the iterations: the mean and the worst single frame.
struct FrameFigures {
    double worst = 0.0;
    double total = 0.0;
    long long frames = 0;

    void Add(double t) {
        worst = std::max(worst, t);
        total += t;
        ++frames;
    }
    void Report(benchmark::State& state) const {
        state.counters["mean_frame_us"] = total / static_cast<double>(frames) * 1e6;
        state.counters["worst_frame_us"] = worst * 1e6;
    }
};

// Each iteration opens `scene`, runs `setUp` and then `frameCount` frames,
// calling `beforeFrame(i)` before frame i.
template <class SetUp, class BeforeFrame>
void RunWindows(benchmark::State& state, MenuRig& rig, const char* scene, int frameCount, SetUp setUp,
                BeforeFrame beforeFrame) {
    FrameFigures figures;
    for (auto _ : state) {
        rig.Open(scene);
        setUp();
        double window = 0.0;
        for (int i = 0; i < frameCount; ++i) {
            beforeFrame(i);
            const double t = rig.Frame();
            figures.Add(t);
            window += t;
        }
        state.SetIterationTime(window);
    }
    figures.Report(state);
}

// Each iteration: open the menu and run its 1.0 s slide-in.
void BM_MenuSlideInFrames(benchmark::State& state) {
    MenuRig rig;
    RunWindows(
        state, rig, scenes::kMainMenuScene, 66, [] {}, [](int) {});
}

// Each iteration: the settings screen, its language popup dropping in and
// leaving again.
void BM_SettingsPopupFrames(benchmark::State& state) {
    MenuRig rig;
    // Once before timing: the first showing opens the fonts of the three
    // East Asian scripts, a cost of the first frame only.
    rig.Open(scenes::kSettingsScene);
    rig.Click("buttonLanguage");
    for (int i = 0; i < 60; ++i) rig.Frame();
    RunWindows(
        state, rig, scenes::kSettingsScene, 60, [&rig] { rig.Click("buttonLanguage"); },
        [&rig](int i) {
            if (i == 36) rig.Click("buttonClose");
        });
}

// A level's frames while pieces fall, for comparison.
void BM_LevelFrames(benchmark::State& state) {
    MenuRig rig;
    rig.Open(scenes::kLevelScene);
    for (int i = 0; i < 300; ++i) rig.Frame();  // past the count-down
    FrameFigures figures;
    for (auto _ : state) {
        const double t = rig.Frame();
        figures.Add(t);
        state.SetIterationTime(t);
    }
    figures.Report(state);
}

// The menu at rest: what one frame allocates, logic and drawing.
void BM_MenuShownFrame(benchmark::State& state) {
    MenuRig rig;
    rig.Open(scenes::kMainMenuScene);
    for (int i = 0; i < 90; ++i) rig.Frame();
    const long long before = gAllocations.load();
    for (auto _ : state) state.SetIterationTime(rig.Frame());
    state.counters["allocs_per_frame"] =
        static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations());
}
}  // namespace

BENCHMARK(BM_MenuSlideInFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SettingsPopupFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MenuShownFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
