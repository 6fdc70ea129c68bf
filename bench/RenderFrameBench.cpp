// Heap allocations and time of building and drawing one frame in steady state:
// a few hundred world sprites and a canvas with images, buttons and labels,
// one of them with the fixed-width tag.
#include "engine/backend/sdl/SdlFontRasterizer.h"
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/backend/sdl/SdlDraw.h"
#include "engine/render/Button.h"
#include "engine/render/Canvas.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "engine/render/Painter.h"
#include "engine/render/RectTransform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/soft/SoftRenderer.h"
#include "CountingNew.h"


namespace {
void BuildScene(eng::Engine& engine) {
    const eng::TextureId block = eng::Texture::Create(72, 72);
    eng::Painter(*eng::Texture::Get(block)).FillRoundedRect({2, 2, 68, 68}, 10.f, eng::Paint::Solid(eng::Color::White));
    for (int i = 0; i < 300; ++i) {
        eng::Node* n = engine.CreateNode("block");
        n->localPosition = {static_cast<float>(i % 12) * 0.72f - 4.f, static_cast<float>(i / 12) * 0.72f - 8.f};
        n->localRotation = static_cast<float>(i % 4) * 90.f;
        auto* sprite = n->AddComponent<eng::SpriteRenderer>();
        sprite->sprite = eng::Sprite::FromTexture(block);
        sprite->sortingOrder = i % 3;
    }
    eng::Node* canvas = engine.CreateNode("canvas");
    canvas->AddComponent<eng::Canvas>();
    for (int i = 0; i < 12; ++i) {
        eng::Node* n = engine.CreateNode("button", canvas);
        auto* rt = n->AddComponent<eng::RectTransform>();
        rt->sizeDelta = {300, 120};
        n->localPosition = {0, 700.f - i * 130.f};
        n->AddComponent<eng::Image>()->cornerRadius = 30.f;
        n->AddComponent<eng::Button>();
        eng::Node* text = engine.CreateNode("text", n);
        auto* label = text->AddComponent<eng::Label>();
        label->text = i == 0 ? "SCORE <mspace=32>123456</mspace>" : "Button " + std::to_string(i);
        label->fontSize = 48;
        label->align = eng::TextAlign::Center;
        label->verticalAlign = eng::TextVerticalAlign::Middle;
        label->color = eng::Color::Black;
    }
}

void BM_BuildDrawList(benchmark::State& state) {
    eng::Engine engine{eng::MakeSdlFontRasterizer()};
    BuildScene(engine);
    eng::DrawList list;
    for (int i = 0; i < 5; ++i) eng::BuildDrawList(engine, list);
    const long long before = gAllocations.load();
    for (auto _ : state) {
        eng::BuildDrawList(engine, list);
        benchmark::DoNotOptimize(list.items.data());
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations());
    state.counters["items"] = static_cast<double>(list.items.size());
}

// The headless path: the software renderer at the full logical size.
void BM_SoftwareRenderFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    eng::Engine engine{eng::MakeSdlFontRasterizer()};
    BuildScene(engine);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_RenderSetLogicalSize(renderer, 1080, 1920);
    {
        eng::SdlDraw draw(renderer);
        // Drawn every time: an unchanged frame would otherwise be skipped.
        for (int i = 0; i < 5; ++i) draw.Render(engine, true);
        const long long before = gAllocations.load();
        for (auto _ : state) draw.Render(engine, true);
        state.counters["allocs_per_frame"] =
            static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations());
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
// The CPU renderer drawing the whole frame every time (as after a resize or
// under a fade) at the logical size and at the window's 540 x 960.
void BM_CpuRenderWholeFrame(benchmark::State& state) {
    eng::Engine engine{eng::MakeSdlFontRasterizer()};
    BuildScene(engine);
    const int w = static_cast<int>(state.range(0)), h = w * 16 / 9;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    const eng::PixelTarget target{pixels.data(), w, h, w * 4};
    eng::SoftRenderer renderer;
    eng::DrawList list;
    eng::BuildDrawList(engine, list);
    for (int i = 0; i < 5; ++i) renderer.Render(list, target, true);
    const long long before = gAllocations.load();
    for (auto _ : state) renderer.Render(list, target, true);
    state.counters["allocs_per_frame"] =
        static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations());
}

// The first frame of a scene at the window's 540 x 960: a renderer with no
// kept copies yet, so everything is sampled from the textures.
void BM_CpuRenderFirstFrame(benchmark::State& state) {
    eng::Engine engine{eng::MakeSdlFontRasterizer()};
    BuildScene(engine);
    std::vector<std::uint32_t> pixels(540u * 960u);
    const eng::PixelTarget target{pixels.data(), 540, 960, 540 * 4};
    eng::DrawList list;
    eng::BuildDrawList(engine, list);
    for (auto _ : state) {
        eng::SoftRenderer renderer;
        renderer.Render(list, target);
    }
}

// A stream of small translucent quads drifting a fraction of a pixel a frame
// over the still scene, as the level's ambience does, at 540 x 960: the
// draw list and the drawing of each frame.
void BM_CpuRenderDriftingStream(benchmark::State& state) {
    eng::Engine engine{eng::MakeSdlFontRasterizer()};
    BuildScene(engine);
    const eng::TextureId dot = eng::Texture::Create(16, 16);
    eng::Painter(*eng::Texture::Get(dot)).FillRoundedRect({1, 1, 14, 14}, 3.f, eng::Paint::Solid(eng::Color::White));
    std::vector<eng::Node*> stream;
    for (int i = 0; i < 134; ++i) {
        eng::Node* n = engine.CreateNode("dot");
        n->localPosition = {static_cast<float>(i % 34) * 0.3f - 5.f, 3.f + static_cast<float>(i / 34) * 0.25f};
        auto* sprite = n->AddComponent<eng::SpriteRenderer>();
        sprite->sprite = eng::Sprite::FromTexture(dot, 100.f);
        sprite->color = eng::Color{1.f, 1.f, 1.f, 0.3f + static_cast<float>(i % 5) * 0.1f};
        sprite->sortingOrder = 5;
        stream.push_back(n);
    }
    std::vector<std::uint32_t> pixels(540u * 960u);
    const eng::PixelTarget target{pixels.data(), 540, 960, 540 * 4};
    eng::SoftRenderer renderer;
    eng::DrawList list;
    const auto step = [&] {
        for (eng::Node* n : stream) {
            n->localPosition.x += 0.004f;  // about a third of an output pixel
            if (n->localPosition.x > 5.f) n->localPosition.x -= 10.2f;
        }
        eng::BuildDrawList(engine, list);
        renderer.Render(list, target);
    };
    for (int i = 0; i < 10; ++i) step();
    const long long before = gAllocations.load();
    for (auto _ : state) step();
    state.counters["allocs_per_frame"] =
        static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations());
}
}  // namespace

BENCHMARK(BM_BuildDrawList);
BENCHMARK(BM_CpuRenderWholeFrame)->Arg(1080)->Arg(540)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CpuRenderFirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CpuRenderDriftingStream)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoftwareRenderFrame)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
