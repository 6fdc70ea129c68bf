// One engine frame in steady state: 300 sprite objects, 50 of them riding
// running tweens, a component on each. Update alone, and update plus drawing
// with the software renderer at 540 x 960; heap allocations per frame; and
// how many frames a second the engine demo scene runs headless.
#include "engine/backend/sdl/SdlFontRasterizer.h"
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>

#include "engine/core/Engine.h"
#include "engine/anim/Tween.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/render/Painter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "scenes/Scenes.h"
#include "CountingNew.h"


namespace {
constexpr float kDt = 1.f / 60.f;

// A little per-frame work on every object, as game components do.
class Spinner : public eng::Behaviour<Spinner> {
protected:
    void Update() override { node().localRotation += 10.f * node().engine().clock().deltaTime; }
};

void BuildScene(eng::Engine& engine) {
    const eng::TextureId block = eng::Texture::Create(78, 78);
    eng::Painter(*eng::Texture::Get(block))
        .FillRoundedRect({2, 2, 74, 74}, 12.f, eng::Paint::Solid(eng::Color::White));
    for (int i = 0; i < 300; ++i) {
        eng::Node* n = engine.CreateNode("sprite");
        n->localPosition = {static_cast<float>(i % 15) * 0.65f - 4.6f, static_cast<float>(i / 15) * 0.8f - 8.f};
        auto* sprite = n->AddComponent<eng::SpriteRenderer>();
        sprite->sprite = eng::Sprite::FromTexture(block, 78.f / 0.72f);
        n->AddComponent<Spinner>();
        if (i % 6 == 0)
            eng::Tween::LocalMoveY(n, n->localPosition.y + 0.5f, 0.7f)
                .SetEase(eng::Ease::InOutSine)
                .SetLoopsPingPong(-1);
    }
}

template <class Body> void Measure(benchmark::State& state, Body&& body) {
    for (int i = 0; i < 30; ++i) body();  // warm-up: pools and caches reach their size
    const long long before = gAllocations.load();
    for (auto _ : state) body();
    state.counters["allocs_per_frame"] =
        static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations());
}

void BM_EngineUpdate(benchmark::State& state) {
    eng::Engine engine{eng::MakeSdlFontRasterizer()};
    BuildScene(engine);
    Measure(state, [&] { engine.Step(kDt); });
}

void BM_EngineUpdateAndSoftwareRender540x960(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    eng::Engine engine{eng::MakeSdlFontRasterizer()};
    eng::HeadlessBackend backend(540, 960);
    BuildScene(engine);
    Measure(state, [&] {
        engine.Step(kDt);
        backend.RenderFrame(engine);
    });
}

// Frames per second of the engine demo scene with nothing drawn, as a headless
// scripted run goes between screenshots.
void BM_EngineDemoSceneHeadlessFps(benchmark::State& state) {
    eng::Engine engine{eng::MakeSdlFontRasterizer()};
    scenes::RegisterScenes(engine);
    engine.LoadSceneNow(scenes::kEngineDemoScene);
    long long frames = 0;
    for (int i = 0; i < 30; ++i) engine.Step(kDt);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        engine.Step(kDt);
        ++frames;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["frames_per_second"] = seconds > 0 ? static_cast<double>(frames) / seconds : 0.0;
}
}  // namespace

BENCHMARK(BM_EngineUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineUpdateAndSoftwareRender540x960)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineDemoSceneHeadlessFps)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
