/*
 * Draws each icon from a few painter shapes on a square of 128 pixels, the first time it is asked
 * for. The result stays in a static inside its function, so later calls only return the same
 * sprite, and callers may keep the reference. Coordinates start at the top left and y grows
 * downwards. The order of the calls within an icon matters, since later shapes cover or cut
 * earlier ones.
 */
#include "scenes/MenuIcons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/render/Paint.h"
#include "engine/render/Painter.h"
#include "engine/render/Texture.h"
#include "scenes/Icons.h"

namespace scenes {
namespace {
const eng::Paint kWhite = eng::Paint::Solid(eng::Color::White);
const eng::Paint kClear = eng::Paint::Solid(eng::Color::Clear);
constexpr float kPi = std::numbers::pi_v<float>;

// The point at angle a, in radians, on the circle of radius r round c. As y grows downwards,
// angles turn clockwise and -pi/2 points straight up.
eng::Vec2 Polar(eng::Vec2 c, float r, float a) { return {c.x + r * std::cos(a), c.y + r * std::sin(a)}; }

// Punches a hole: paints fully clear pixels over what is there.
void Hole(eng::Painter& p, eng::Vec2 c, float r) {
    // A box round the disc with a pixel to spare: for c.x 64 and r 16 it runs from 48 to 81.
    const int x0 = static_cast<int>(c.x - r), x1 = static_cast<int>(c.x + r) + 1;
    const int y0 = static_cast<int>(c.y - r), y1 = static_cast<int>(c.y + r) + 1;
    eng::Texture& t = p.texture();
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // The half moves from the pixel's corner to its centre, so the hole is even on all
            // sides.
            const float dx = static_cast<float>(x) + 0.5f - c.x, dy = static_cast<float>(y) + 0.5f - c.y;
            // The edge fades over one pixel. With r 16, a pixel centre 15 away is fully cut, one
            // 16 away is half cut, and one 16.5 or more away is left alone.
            const float cover = std::clamp(r - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.f, 1.f);
            // The bounds are tested before any pixel is read or written, so a hole may hang over
            // the texture's edge.
            if (cover <= 0.f || x < 0 || y < 0 || x >= t.Width() || y >= t.Height()) continue;
            eng::Color px = t.GetPixel(x, y);
            // Only the alpha is lowered. The colour stays white, so the soft edge does not darken
            // when the icon is tinted.
            px.a *= 1.f - cover;
            t.SetPixel(x, y, px);
        }
}
}  // namespace

const eng::Sprite& MenuIcons::Gear() {
    static const eng::Sprite s = Icons::Draw([](eng::Painter& p) {
        const eng::Vec2 c{64, 64};
        // Eight teeth, 45 degrees apart. They start at radius 30, inside the disc of 38, so no gap
        // shows where they join it.
        for (int i = 0; i < 8; ++i) {
            const float a = static_cast<float>(i) * kPi / 4.f;
            p.DrawLine(Polar(c, 30, a), Polar(c, 50, a), 20, kWhite);
        }
        p.FillCircle(c, 38, kWhite);
        // Cut last, or the disc would fill it again.
        Hole(p, c, 16);
    });
    return s;
}

const eng::Sprite& MenuIcons::Grid() {
    static const eng::Sprite s = Icons::Draw([](eng::Painter& p) {
        // The squares start at 20 and 68 and are 40 wide: a gap of 8 between them and a margin of
        // 20 all round.
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c)
                p.FillRoundedRect({20.f + 48.f * static_cast<float>(c), 20.f + 48.f * static_cast<float>(r), 40, 40}, 9,
                                  kWhite);
    });
    return s;
}

const eng::Sprite& MenuIcons::Star() {
    static const eng::Sprite s = Icons::Draw([](eng::Painter& p) {
        // Four below the middle, because the star reaches 56 up but only about 45 down: it spans y
        // 12 to 113.
        const eng::Vec2 c{64, 68};
        // Five convex kites round the centre make the star; a second coat
        // closes the faint seams where their soft edges meet.
        for (int i = 0; i < 10; ++i) {
            // The remainder makes the two coats: 0 to 4 are the points, 72 degrees apart from the
            // top one, and 5 to 9 repeat them.
            const float a = -kPi / 2.f + static_cast<float>(i % 5) * 2.f * kPi / 5.f;
            // From the centre to an inner corner, the tip and the other inner corner. The inner
            // corners lie 36 degrees to either side of the tip, so neighbouring kites share them
            // and leave no gap.
            const std::array<eng::Vec2, 4> kite{c, Polar(c, 23, a - kPi / 5.f), Polar(c, 56, a),
                                                Polar(c, 23, a + kPi / 5.f)};
            p.FillConvexPolygon(kite, kWhite);
        }
    });
    return s;
}

const eng::Sprite& MenuIcons::Podium() {
    static const eng::Sprite s = Icons::Draw([](eng::Painter& p) {
        // Second, first and third place from left to right. The tops differ, at 66, 40 and 80, but
        // each step ends at y 112, so top and height must change together.
        p.FillRoundedRect({14, 66, 32, 46}, 5, kWhite);
        p.FillRoundedRect({48, 40, 32, 72}, 5, kWhite);
        p.FillRoundedRect({82, 80, 32, 32}, 5, kWhite);
        // A small crown over the winner.
        const std::array<eng::Vec2, 5> crown{eng::Vec2{50, 32}, {52, 14}, {64, 24}, {76, 14}, {78, 32}};
        p.FillConvexPolygon(crown, kWhite);
    });
    return s;
}

const eng::Sprite& MenuIcons::Medal() {
    static const eng::Sprite s = Icons::Draw([](eng::Painter& p) {
        const std::array<eng::Vec2, 4> left{eng::Vec2{34, 10}, {56, 10}, {70, 58}, {52, 66}};
        const std::array<eng::Vec2, 4> right{eng::Vec2{72, 10}, {94, 10}, {76, 66}, {58, 58}};
        p.FillConvexPolygon(left, kWhite);
        p.FillConvexPolygon(right, kWhite);
        // The disc starts at y 52 and covers the ribbons' lower ends. The hole then clears
        // everything within 20, ribbon ends included, and the small disc fills the middle again,
        // which leaves a clear ring between radius 12 and 20.
        p.FillCircle({64, 84}, 32, kWhite);
        Hole(p, {64, 84}, 20);
        p.FillCircle({64, 84}, 12, kWhite);
    });
    return s;
}

const eng::Sprite& MenuIcons::Globe() {
    static const eng::Sprite s = Icons::Draw([](eng::Painter& p) {
        const eng::Vec2 c{64, 64};
        p.StrokeCircle(c, 46, 9, kWhite);
        p.DrawLine({64, 20}, {64, 108}, 7, kWhite);
        p.DrawLine({20, 64}, {108, 64}, 7, kWhite);
        // Two meridians: half ellipses either side of the axis.
        for (int i = 0; i < 24; ++i) {
            // Short lines stand in for the curve, from -90 to 90 degrees. The cosine is 0 at both
            // ends, so the two halves meet on the axis at y 20 and 108, and they bulge 22 to each
            // side at the equator.
            const float a0 = -kPi / 2.f + kPi * static_cast<float>(i) / 24.f;
            const float a1 = -kPi / 2.f + kPi * static_cast<float>(i + 1) / 24.f;
            for (float side : {-1.f, 1.f})
                p.DrawLine({64 + side * 22 * std::cos(a0), 64 + 44 * std::sin(a0)},
                           {64 + side * 22 * std::cos(a1), 64 + 44 * std::sin(a1)}, 6, kWhite);
        }
        // Two parallels, 24 above and below the equator. A circle of radius 46 is about 39 wide to
        // each side there, so lines reaching 36 touch the ring without poking through it.
        p.DrawLine({28, 40}, {100, 40}, 6, kWhite);
        p.DrawLine({28, 88}, {100, 88}, 6, kWhite);
    });
    return s;
}

const eng::Sprite& MenuIcons::Shield() {
    static const eng::Sprite s = Icons::Draw([](eng::Painter& p) {
        const std::array<eng::Vec2, 6> body{eng::Vec2{64, 12}, {108, 28}, {104, 70}, {64, 116}, {24, 70}, {20, 28}};
        p.FillConvexPolygon(body, kWhite);
        // Part-clear black over white leaves a grey, so a tint shows the tick as a darker shade of
        // its own colour.
        const eng::Paint dark = eng::Paint::Solid(eng::Color{0.f, 0.f, 0.f, 0.55f});
        p.DrawLine({44, 64}, {58, 80}, 11, dark);
        // Starts where the first stroke ends, at (58, 80), so the two join into one tick.
        p.DrawLine({58, 80}, {86, 46}, 11, dark);
    });
    return s;
}

const eng::Sprite& MenuIcons::People() {
    static const eng::Sprite s = Icons::Draw([](eng::Painter& p) {
        p.FillCircle({44, 44}, 17, kWhite);
        p.FillEllipse({44, 94}, {30, 24}, kWhite);
        p.FillRect({10, 96, 70, 26}, kClear);
        p.FillCircle({86, 48}, 14, kWhite);
        p.FillEllipse({88, 92}, {24, 20}, kWhite);
        p.FillRect({60, 96, 60, 26}, kClear);
    });
    return s;
}

const eng::Sprite& MenuIcons::Envelope() {
    static const eng::Sprite s = Icons::Draw([](eng::Painter& p) {
        p.FillRoundedRect({14, 30, 100, 70}, 10, kWhite);
        const eng::Paint dark = eng::Paint::Solid(eng::Color{0.f, 0.f, 0.f, 0.55f});
        // The flap's two lines meet at (64, 72). They begin 8 in from the sides, so they stay on
        // the body.
        p.DrawLine({22, 40}, {64, 72}, 7, dark);
        p.DrawLine({106, 40}, {64, 72}, 7, dark);
    });
    return s;
}

const eng::Sprite& MenuIcons::Gamepad() {
    static const eng::Sprite s = Icons::Draw([](eng::Painter& p) {
        // The two grips reach 10 below the body and 8 beyond it at each side, which gives the
        // outline its shape.
        p.FillCircle({34, 76}, 24, kWhite);
        p.FillCircle({94, 76}, 24, kWhite);
        p.FillRoundedRect({18, 40, 92, 50}, 22, kWhite);
        const eng::Paint dark = eng::Paint::Solid(eng::Color{0.f, 0.f, 0.f, 0.55f});
        // Both bars of the cross are centred on (39, 65.5); move them together.
        p.FillRoundedRect({26, 61, 26, 9}, 3, dark);
        p.FillRoundedRect({34.5f, 52.5f, 9, 26}, 3, dark);
        p.FillCircle({86, 58}, 6, dark);
        p.FillCircle({98, 70}, 6, dark);
    });
    return s;
}

const eng::Sprite& MenuIcons::Bin() {
    static const eng::Sprite s = Icons::Draw([](eng::Painter& p) {
        p.FillRoundedRect({20, 26, 88, 12}, 5, kWhite);
        p.FillRoundedRect({50, 14, 28, 14}, 5, kWhite);
        // Starts at y 44, 6 below the lid, so the lid reads as a separate part. The can narrows
        // from 72 wide at the top to 56 at the bottom.
        const std::array<eng::Vec2, 4> can{eng::Vec2{28, 44}, {100, 44}, {92, 116}, {36, 116}};
        p.FillConvexPolygon(can, kWhite);
        const eng::Paint dark = eng::Paint::Solid(eng::Color{0.f, 0.f, 0.f, 0.5f});
        for (float x : {50.f, 64.f, 78.f}) p.DrawLine({x, 56}, {x, 104}, 6, dark);
    });
    return s;
}

const eng::Sprite& MenuIcons::Warning() {
    static const eng::Sprite s = Icons::Draw([](eng::Painter& p) {
        const std::array<eng::Vec2, 3> tri{eng::Vec2{64, 10}, {122, 114}, {6, 114}};
        p.FillConvexPolygon(tri, kWhite);
        const eng::Paint dark = eng::Paint::Solid(eng::Color{0.f, 0.f, 0.f, 0.75f});
        p.DrawLine({64, 44}, {64, 80}, 12, dark);
        p.FillCircle({64, 98}, 7, dark);
    });
    return s;
}

const eng::Sprite& MenuIcons::Spinner() {
    static const eng::Sprite s = Icons::Draw([](eng::Painter& p) {
        for (int i = 0; i < 8; ++i) {
            const float a = static_cast<float>(i) * kPi / 4.f;
            // Divided by 7, not 8, so the last dot reaches full strength: alpha goes from 0.2 to 1
            // and the radius from 6 to 11. The dots run clockwise, so the brightest one leads and
            // the rest trail when the sprite turns clockwise.
            const float alpha = 0.2f + 0.8f * static_cast<float>(i) / 7.f;
            p.FillCircle(Polar({64, 64}, 44, a), 6.f + 5.f * static_cast<float>(i) / 7.f,
                         eng::Paint::Solid(eng::Color{1.f, 1.f, 1.f, alpha}));
        }
    });
    return s;
}

}  // namespace scenes
