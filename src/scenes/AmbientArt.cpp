#include "scenes/AmbientArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/render/Paint.h"
#include "engine/render/Painter.h"
#include "engine/render/SharedArt.h"
#include "engine/render/Texture.h"
#include "scenes/SceneKit.h"

namespace scenes {
namespace {
// One puff of a cloud: centre and radius in texture pixels.
struct Puff {
    float x, y, r;
};

constexpr int kCloudW = 360, kCloudH = 190;
constexpr float kCloudPixelsPerUnit = 100.f;

// Each shape: a long low base of puffs and a few higher ones.
constexpr std::array<std::array<Puff, 7>, AmbientArt::CLOUD_SHAPES> kCloudShapes{{
    {{{70, 118, 46}, {128, 96, 60}, {196, 82, 70}, {262, 104, 54}, {306, 122, 40}, {160, 124, 48}, {232, 126, 44}}},
    {{{60, 122, 40}, {112, 104, 52}, {170, 92, 48}, {226, 74, 62}, {290, 110, 48}, {140, 128, 40}, {250, 128, 40}}},
    {{{84, 116, 52}, {150, 80, 64}, {214, 100, 56}, {274, 116, 44}, {118, 128, 42}, {190, 130, 44}, {310, 128, 30}}},
}};

float SmoothStep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.f, 1.f);
    return t * t * (3.f - 2.f * t);
}

// The puffs melt into one soft body: each adds a smooth bump of density, and
// the outline is where the summed density crosses a soft threshold. The base
// is flattened, lit from above and shaded violet below. Laid out in logical
// pixels and painted `scale` times as large, with the pixels per unit to
// match, so the cloud covers the same part of the world at any scale.
eng::Sprite DrawCloud(int shape, float scale) {
    const int w = std::max(1, static_cast<int>(std::lround(kCloudW * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(kCloudH * scale)));
    const float toLogical = static_cast<float>(kCloudW) / static_cast<float>(w);
    const eng::TextureId id = eng::Texture::Create(w, h);
    eng::Texture& texture = *eng::Texture::Get(id);
    const auto& puffs = kCloudShapes[static_cast<std::size_t>(shape)];
    const eng::Color crest{0.95f, 0.96f, 1.f, 1.f};
    const eng::Color body{0.7f, 0.71f, 0.93f, 1.f};
    const eng::Color shade{0.4f, 0.36f, 0.7f, 1.f};
    constexpr float kBase = 150.f;  // pixel row of the flat underside
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const eng::Vec2 p{(static_cast<float>(x) + 0.5f) * toLogical, (static_cast<float>(y) + 0.5f) * toLogical};
            float density = 0.f;
            for (const Puff& puff : puffs) {
                const float dx = p.x - puff.x, dy = p.y - puff.y;
                const float q = 1.f - (dx * dx + dy * dy) / (puff.r * puff.r);
                if (q > 0.f) density += q * q;
            }
            const float alpha = SmoothStep(0.08f, 0.55f, density) * SmoothStep(kBase + 14.f, kBase - 10.f, p.y);
            if (alpha <= 0.f) {
                texture.SetPixel(x, y, eng::Color::Clear);
                continue;
            }
            // Light from above: crest at the top, body in the middle, shade low.
            const float height = std::clamp((kBase - p.y) / 110.f, 0.f, 1.f);
            eng::Color c = height > 0.5f ? eng::Color::Lerp(body, crest, (height - 0.5f) * 2.f)
                                         : eng::Color::Lerp(shade, body, height * 2.f);
            c = eng::Color::Lerp(c, crest, std::min(density * 0.15f, 0.25f));
            texture.SetPixel(x, y, c.WithAlpha(alpha * 0.9f));
        }
    texture.MarkChanged();
    return eng::Sprite::FromTexture(id, kCloudPixelsPerUnit / toLogical);
}

eng::Sprite DrawFlyingRect() {
    constexpr int size = 48;
    const eng::TextureId id = eng::Texture::Create(size, size);
    eng::Painter p(*eng::Texture::Get(id));
    p.Clear(eng::Color::Clear);
    const eng::Rect square{2.f, 2.f, size - 4.f, size - 4.f};
    p.FillRoundedRect(square, 9.f,
                      eng::Paint::Linear({0, 0}, {size, size}, eng::Color{0.8f, 0.88f, 1.f, 0.5f},
                                         eng::Color{0.5f, 0.6f, 1.f, 0.3f}));
    p.StrokeRoundedRect(square, 9.f, 3.f, eng::Paint::Solid(eng::Color{0.9f, 0.95f, 1.f, 0.6f}));
    return eng::Sprite::FromTexture(id, 150.f);
}

eng::Sprite DrawFrostedCard() {
    constexpr int w = 490, h = 570;
    constexpr float radius = 30.f;
    const eng::TextureId id = eng::Texture::Create(w, h);
    eng::Texture& texture = *eng::Texture::Get(id);
    eng::Painter p(texture);
    p.Clear(eng::Color::Clear);
    const eng::Rect card{0.f, 0.f, static_cast<float>(w), static_cast<float>(h)};
    p.FillRoundedRect(
        card, radius,
        eng::Paint::Linear({0, 0}, {0, h}, eng::Color::Rgb255(44, 48, 86), eng::Color::Rgb255(24, 28, 54)));
    // Light behind the glass, as the level's backdrop has it.
    SceneKit::PaintGlows(p, {{90, 60, 260, eng::Color{0.55f, 0.4f, 0.95f, 0.16f}},
                             {420, 300, 240, eng::Color{0.25f, 0.6f, 1.f, 0.1f}},
                             {140, 540, 220, eng::Color{0.2f, 0.75f, 0.8f, 0.08f}}});
    // A fine grain in the opaque part only, from a fixed sequence, so the
    // card looks frosted and is the same on every run.
    std::uint32_t state = 0x9e3779b9u;
    std::uint8_t* px = texture.Pixels();
    for (int i = 0; i < w * h; ++i) {
        state = state * 1664525u + 1013904223u;
        std::uint8_t* pixel = px + static_cast<std::ptrdiff_t>(i) * 4;
        if (pixel[3] < 250) continue;
        const int grain = static_cast<int>((state >> 24) % 9) - 4;
        for (int k = 0; k < 3; ++k) pixel[k] = static_cast<std::uint8_t>(std::clamp(pixel[k] + grain, 0, 255));
    }
    texture.MarkChanged();
    // A bright rim and a thin highlight along the top edge.
    p.StrokeRoundedRect(card, radius, 3.f, eng::Paint::Solid(eng::Color{0.72f, 0.8f, 1.f, 0.5f}));
    p.FillRect({radius, 4.f, w - 2.f * radius, 2.f}, eng::Paint::Solid(eng::Color{1.f, 1.f, 1.f, 0.18f}));
    return eng::Sprite::FromTexture(id, 100.f);
}
}  // namespace

const eng::Sprite& AmbientArt::Cloud(int shape) {
    const int which = shape % CLOUD_SHAPES;
    // Clouds are among the largest pictures: painted at the size they are shown.
    const float scale = eng::SharedArt::OutputScale();
    return eng::SharedArt::Get("cloud " + std::to_string(which) + " at " + std::to_string(scale),
                               [which, scale] { return DrawCloud(which, scale); });
}

const eng::Sprite& AmbientArt::FlyingRect() { return eng::SharedArt::Get("flyingRect", DrawFlyingRect); }

const eng::Sprite& AmbientArt::FrostedCard() { return eng::SharedArt::Get("frostedCard", DrawFrostedCard); }

}  // namespace scenes
