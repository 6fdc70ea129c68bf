/*
 * Paints the white button icons, the glowing bar for a removed row and the well's glass pane, and
 * hands them out as sprites. A button icon passes a painting body to Draw, which runs it on a
 * cleared square texture; a function-local static keeps the result, so painting happens on the
 * first call and later calls return the same object. The bar and the well vary with their
 * arguments, so they go through SharedArt under a text key built from the values that shape the
 * picture. Coordinates are texture pixels with y growing downward.
 */
#include "scenes/Icons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "engine/render/Paint.h"
#include "engine/render/Painter.h"
#include "engine/render/SharedArt.h"
#include "engine/render/Texture.h"

namespace scenes {
namespace {
constexpr int kSize = 128;
const eng::Paint kWhite = eng::Paint::Solid(eng::Color::White);

void Speaker(eng::Painter& p) {
    p.FillRoundedRect({16, 48, 22, 32}, 4, kWhite);
    // The cone starts at x 34 while the body reaches 16 + 22 = 38, so the two overlap by 4 pixels
    // and no seam shows between them. Keep the corners in order around a convex outline.
    const std::array<eng::Vec2, 4> cone{eng::Vec2{34, 50}, {62, 24}, {62, 104}, {34, 78}};
    p.FillConvexPolygon(cone, kWhite);
}

// Declared here because RowFlash and Well call them before their definitions, which sit in the
// second unnamed namespace block below; both blocks are the same namespace within this source
// file.
eng::Sprite PaintRowFlash(int columns, int cellPixels, float pixelsPerUnit);
eng::Sprite PaintWell(int columns, int rows, int cellPixels, float pixelsPerUnit, float scale);

// An arc drawn as short round-capped strokes; angles in radians, 0 pointing right.
void Arc(eng::Painter& p, eng::Vec2 centre, float radius, float from, float to, float width) {
    constexpr int kSteps = 16;
    for (int i = 0; i < kSteps; ++i) {
        // Step i ends at the angle where step i + 1 begins, so the strokes join without gaps. From
        // -0.8 to 0.8 each step covers 1.6 / 16 = 0.1 radians.
        const float a0 = from + (to - from) * static_cast<float>(i) / kSteps;
        const float a1 = from + (to - from) * static_cast<float>(i + 1) / kSteps;
        p.DrawLine({centre.x + radius * std::cos(a0), centre.y + radius * std::sin(a0)},
                   {centre.x + radius * std::cos(a1), centre.y + radius * std::sin(a1)}, width, kWhite);
    }
}
}  // namespace

eng::Sprite Icons::Draw(const std::function<void(eng::Painter&)>& body) {
    const eng::TextureId id = eng::Texture::Create(kSize, kSize);
    eng::Painter painter(*eng::Texture::Get(id));
    painter.Clear(eng::Color::Clear);
    body(painter);
    // Has to follow the body, since it works on the finished pixels; any earlier and it would find
    // just the cleared texture.
    eng::Texture::Get(id)->KeepCoverageIfWhite();
    // At 100 pixels per unit the 128-pixel icon measures 1.28 units on a side.
    return eng::Sprite::FromTexture(id, 100.f);
}

const eng::Sprite& Icons::Pause() {
    static const eng::Sprite s = Draw([](eng::Painter& p) {
        // The bars cover x 30 to 54 and 74 to 98, which leaves 30 pixels free on both sides of the
        // 128-pixel square; move them as a pair to keep the icon centred.
        p.FillRoundedRect({30, 22, 24, 84}, 6, kWhite);
        p.FillRoundedRect({74, 22, 24, 84}, 6, kWhite);
    });
    return s;
}

const eng::Sprite& Icons::Play() {
    static const eng::Sprite s = Draw([](eng::Painter& p) {
        const std::array<eng::Vec2, 3> tri{eng::Vec2{38, 20}, {106, 64}, {38, 108}};
        p.FillConvexPolygon(tri, kWhite);
    });
    return s;
}

const eng::Sprite& Icons::Restart() {
    static const eng::Sprite s = Draw([](eng::Painter& p) {
        // An open ring swept by short strokes, with an arrowhead at its end.
        const eng::Vec2 c{64, 66};
        constexpr float r = 36.f;
        // The 41 strokes sweep 5 radians, from -1.2 to 3.8. A full turn is about 6.28, so a gap of
        // about 1.28 radians stays open at the top. The divisor 41 matches the number of strokes;
        // change the two together.
        for (int i = 0; i <= 40; ++i) {
            const float a0 = -1.2f + 5.0f * static_cast<float>(i) / 41.f;
            const float a1 = -1.2f + 5.0f * static_cast<float>(i + 1) / 41.f;
            p.DrawLine({c.x + r * std::cos(a0), c.y + r * std::sin(a0)}, {c.x + r * std::cos(a1), c.y + r * std::sin(a1)},
                       14.f, kWhite);
        }
        // The arrowhead sits at -1.2, the angle where the sweep starts, so this value has to match
        // the one in the loop. The point works out at about (77, 32), in the upper right of the
        // ring.
        const float a = -1.2f;
        const eng::Vec2 tip{c.x + r * std::cos(a), c.y + r * std::sin(a)};
        const std::array<eng::Vec2, 3> head{eng::Vec2{tip.x - 22, tip.y - 20}, {tip.x + 26, tip.y - 8},
                                            {tip.x - 4, tip.y + 26}};
        p.FillConvexPolygon(head, kWhite);
    });
    return s;
}

const eng::Sprite& Icons::Home() {
    static const eng::Sprite s = Draw([](eng::Painter& p) {
        const std::array<eng::Vec2, 3> roof{eng::Vec2{64, 16}, {112, 60}, {16, 60}};
        p.FillConvexPolygon(roof, kWhite);
        p.FillRect({30, 58, 68, 50}, kWhite);
        p.FillRect({54, 78, 20, 30}, eng::Paint::Solid(eng::Color::Clear));
    });
    return s;
}

// The first call paints all three pictures, whichever state is asked for. The array order is the
// state number, so reordering the entries changes what a state shows.
const eng::Sprite& Icons::Sound(int state) {
    static const std::array<eng::Sprite, 3> sprites{
        Draw([](eng::Painter& p) {
            // The speaker sounding.
            Speaker(p);
            Arc(p, {62, 64}, 20, -0.85f, 0.85f, 9);
            Arc(p, {62, 64}, 40, -0.8f, 0.8f, 9);
        }),
        Draw([](eng::Painter& p) {
            // Two joined notes, struck through: the music is off.
            p.FillEllipse({38, 94}, {15, 12}, kWhite);
            p.FillEllipse({90, 84}, {15, 12}, kWhite);
            p.FillRect({45, 34, 9, 60}, kWhite);
            p.FillRect({97, 24, 9, 60}, kWhite);
            // The beam runs from x 45, the left edge of the first stem, to 106, the right edge of
            // the second (97 + 9). It covers both stem tops, at y 34 and 24, so it has to move
            // with the stems.
            const std::array<eng::Vec2, 4> beam{eng::Vec2{45, 30}, {106, 18}, {106, 36}, {45, 48}};
            p.FillConvexPolygon(beam, kWhite);
            p.DrawLine({16, 16}, {112, 112}, 10, kWhite);
        }),
        Draw([](eng::Painter& p) {
            // The speaker crossed out: every sound is off.
            Speaker(p);
            p.DrawLine({78, 46}, {110, 82}, 10, kWhite);
            p.DrawLine({110, 46}, {78, 82}, 10, kWhite);
        }),
    };
    // A state outside 0 to 2 falls back to 0: both -1 and 3 give the sounding speaker. The test
    // comes before the cast, as a negative number would turn into a huge index.
    return sprites[static_cast<std::size_t>(state < 0 || state > 2 ? 0 : state)];
}

eng::Sprite Icons::RowFlash(int columns, int cellPixels, float pixelsPerUnit) {
    // A new argument that alters the picture must join this key, or two different bars would share
    // one entry. The lambda holds copies of its arguments.
    const std::string key = "rowFlash " + std::to_string(columns) + "x" + std::to_string(cellPixels) + " " +
                            std::to_string(pixelsPerUnit);
    return eng::SharedArt::Get(key, [=] { return PaintRowFlash(columns, cellPixels, pixelsPerUnit); });
}

eng::Sprite Icons::Well(int columns, int rows, int cellPixels, float pixelsPerUnit) {
    // The largest picture of the level: painted at the size it is shown at.
    const float scale = eng::SharedArt::OutputScale();
    // The scale was read once above, so the key and the painted picture agree on it. Being part of
    // the key, a different output scale gets its own picture.
    const std::string key = "well " + std::to_string(columns) + "x" + std::to_string(rows) + "x" +
                            std::to_string(cellPixels) + " " + std::to_string(pixelsPerUnit) + " at " +
                            std::to_string(scale);
    // It stands still for the whole round: SharedArt::Still.
    return eng::SharedArt::Still(key, [=] { return PaintWell(columns, rows, cellPixels, pixelsPerUnit, scale); });
}

namespace {
eng::Sprite PaintRowFlash(int columns, int cellPixels, float pixelsPerUnit) {
    // The extra 24 pixels are a 12-pixel margin on each side for the glow. Ten cells of 78 give
    // 804 x 102, and the core below is 804 - 24 = 780 wide, exactly the row.
    const int w = columns * cellPixels + 24;
    const int h = cellPixels + 24;
    const eng::TextureId id = eng::Texture::Create(w, h);
    eng::Painter p(*eng::Texture::Get(id));
    p.Clear(eng::Color::Clear);
    const auto fw = static_cast<float>(w), fh = static_cast<float>(h);
    // A halo, then the bright core.
    p.FillRoundedRect({0, 0, fw, fh}, fh * 0.5f, eng::Paint::Solid(eng::Color{1.f, 1.f, 1.f, 0.25f}));
    p.FillRoundedRect({6, 6, fw - 12, fh - 12}, (fh - 12) * 0.5f, eng::Paint::Solid(eng::Color{1.f, 1.f, 1.f, 0.5f}));
    p.FillRoundedRect({12, 14, fw - 24, fh - 28}, 10, eng::Paint::Solid(eng::Color::White));
    return eng::Sprite::FromTexture(id, pixelsPerUnit);
}

eng::Sprite PaintWell(int columns, int rows, int cellPixels, float pixelsPerUnit, float scale) {
    // Laid out in logical pixels, painted `scale` times as large; the pixels
    // per unit follow, so the well covers the same part of the world.
    const float lw = static_cast<float>(columns * cellPixels + 8), lh = static_cast<float>(rows * cellPixels + 8);
    // For 10 x 20 cells of 78 the logical size is 788 x 1568; at scale 0.75 that becomes 591 x
    // 1176. The floor of 1 keeps a tiny scale from asking for an empty texture.
    const int w = std::max(1, static_cast<int>(std::lround(lw * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(lh * scale)));
    const eng::TextureId id = eng::Texture::Create(w, h);
    eng::Painter p(*eng::Texture::Get(id));
    p.Clear(eng::Color::Clear);
    const auto fw = static_cast<float>(w), fh = static_cast<float>(h);
    // Uses the rounded width over the logical one rather than the scale, so the grid fits the
    // texture really made: 78 x 591 / 788 = 58.5. The inset is half of the 8 pixels added to the
    // logical size.
    const float cell = static_cast<float>(cellPixels) * fw / lw, inset = 4.f * scale;
    const float lineWidth = std::max(1.f, 2.f * scale), corner = 14.f * scale;
    p.FillRoundedRect({0, 0, fw, fh}, corner,
                      eng::Paint::Linear({0, 0}, {0, fh}, eng::Color{0.11f, 0.13f, 0.2f, 0.92f},
                                         eng::Color{0.06f, 0.07f, 0.12f, 0.95f}));
    const eng::Paint line = eng::Paint::Solid(eng::Color{1.f, 1.f, 1.f, 0.05f});
    // Starts at 1 and stops before the last column, so only the boundaries between cells get a
    // line: nine for ten columns, none for one. Half the line width is taken off to centre it on
    // the boundary.
    for (int c = 1; c < columns; ++c)
        p.FillRect({inset + c * cell - lineWidth * 0.5f, inset, lineWidth, fh - 2.f * inset}, line);
    for (int r = 1; r < rows; ++r)
        p.FillRect({inset, inset + r * cell - lineWidth * 0.5f, fw - 2.f * inset, lineWidth}, line);
    p.StrokeRoundedRect({0, 0, fw, fh}, corner, std::max(1.f, 4.f * scale),
                        eng::Paint::Solid(eng::Color{0.55f, 0.7f, 1.f, 0.55f}));
    // The same width ratio shrinks the pixels per unit, so the world width does not depend on the
    // scale: 788 pixels at 108.33 and 591 at 81.25 both give about 7.27 units.
    return eng::Sprite::FromTexture(id, pixelsPerUnit * fw / lw);
}

}  // namespace

}  // namespace scenes
