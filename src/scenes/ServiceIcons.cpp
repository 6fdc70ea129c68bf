/*
 * Paints the service screens' pictures in code, from circles, lines, rectangles and convex
 * polygons. Each public method picks a key and a painting function and passes both to a common
 * helper, which asks the shared art for the sprite and supplies the steps that make its texture. A
 * picture that depends on an argument carries that argument in its key, so variants are kept
 * apart. Coordinates are texture pixels with y growing downwards.
 */
#include "scenes/ServiceIcons.h"

#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "engine/render/Paint.h"
#include "engine/render/Painter.h"
#include "engine/render/SharedArt.h"
#include "engine/render/Texture.h"

namespace scenes {
namespace {
// The icons' coordinates are written for a square of 128, so another value here would crop or pad
// them, not scale them.
constexpr int kSize = 128;
const eng::Paint kWhite = eng::Paint::Solid(eng::Color::White);

// Painted on first use into the shared art, under `key`, then shared by
// every screen that shows it.
const eng::Sprite& Draw(const std::string& key, int w, int h, const std::function<void(eng::Painter&)>& body) {
    // The function captures the arguments by reference, so it has to run before Draw returns.
    return eng::SharedArt::Get(key, [&] {
        const eng::TextureId id = eng::Texture::Create(w, h);
        eng::Painter painter(*eng::Texture::Get(id));
        // Pixels that the body does not touch stay transparent, which gives the icon its outline
        // on any background.
        painter.Clear(eng::Color::Clear);
        body(painter);
        // At 100 pixels per unit an icon of 128 pixels is 1.28 units wide.
        return eng::Sprite::FromTexture(id, 100.f);
    });
}
const eng::Sprite& Draw(const std::string& key, const std::function<void(eng::Painter&)>& body) {
    return Draw(key, kSize, kSize, body);
}

// A five-pointed star as five convex kites around its centre.
void Star(eng::Painter& p, eng::Vec2 c, float outer, float inner, const eng::Paint& paint) {
    constexpr float pi = std::numbers::pi_v<float>;
    for (int i = 0; i < 5; ++i) {
        // The first tip points straight up, since y grows downwards, and the others follow at
        // steps of 72 degrees. Each kite takes the inner corners 36 degrees to either side of its
        // tip. It stays convex while inner * cos(36°) is below outer: for 13 and 30 that is about
        // 10.5 against 30.
        const float a = -pi / 2 + static_cast<float>(i) * 2 * pi / 5;
        const float l = a - pi / 5, r = a + pi / 5;
        const std::array<eng::Vec2, 4> kite{c, eng::Vec2{c.x + inner * std::cos(l), c.y + inner * std::sin(l)},
                                            eng::Vec2{c.x + outer * std::cos(a), c.y + outer * std::sin(a)},
                                            eng::Vec2{c.x + inner * std::cos(r), c.y + inner * std::sin(r)}};
        p.FillConvexPolygon(kite, paint);
    }
}

// Clamps the tier to the six colours, so -1 gives the first and 9 the last.
eng::Color Tier(int tier) {
    static const std::array<eng::Color, 6> colours{eng::Color::Rgb255(205, 127, 50), eng::Color::Rgb255(192, 200, 212),
                                                   eng::Color::Rgb255(255, 200, 40), eng::Color::Rgb255(80, 220, 160),
                                                   eng::Color::Rgb255(90, 170, 255), eng::Color::Rgb255(220, 110, 255)};
    return colours[static_cast<std::size_t>(tier < 0 ? 0 : tier > 5 ? 5 : tier)];
}
}  // namespace

const eng::Sprite& ServiceIcons::Trophy() {
    return Draw("service trophy", [](eng::Painter& p) {
        const eng::Paint gold =
            eng::Paint::Linear({0, 14}, {0, 84}, eng::Color::Rgb255(255, 226, 120), eng::Color::Rgb255(230, 160, 20));
        // The handles are whole rings painted before the cup, which then covers their inner sides.
        // At y 40 the cup's left edge is near x 32, so the left ring, centred at 30, shows as a
        // loop outside it.
        p.StrokeCircle({30, 40}, 16, 8, gold);
        p.StrokeCircle({98, 40}, 16, 8, gold);
        const std::array<eng::Vec2, 4> cup{eng::Vec2{26, 16}, {102, 16}, {88, 70}, {40, 70}};
        p.FillConvexPolygon(cup, gold);
        p.FillEllipse({64, 70}, {24, 12}, gold);
        p.FillRect({56, 76, 16, 20}, gold);
        p.FillRoundedRect({36, 94, 56, 18}, 5, gold);
        // A translucent streak down the left of the cup, painted last so that it lies on the gold
        // as a reflection.
        p.FillRoundedRect({38, 22, 10, 36}, 5, eng::Paint::Solid(eng::Color{1.f, 1.f, 1.f, 0.45f}));
    });
}

const eng::Sprite& ServiceIcons::Lock() {
    return Draw("service lock", [](eng::Painter& p) {
        // The shackle is a full ring. The body, painted later from y 56 down and wider than the
        // ring, covers its lower part and leaves an arch.
        p.StrokeCircle({64, 50}, 26, 12, kWhite);
        p.FillRect({26, 52, 76, 4}, eng::Paint::Solid(eng::Color::Clear));
        p.FillRoundedRect({26, 56, 76, 58}, 12, kWhite);
        p.FillCircle({64, 80}, 8, eng::Paint::Solid(eng::Color::Clear));
        p.FillRect({60, 84, 8, 16}, eng::Paint::Solid(eng::Color::Clear));
    });
}

const eng::Sprite& ServiceIcons::Check() {
    return Draw("service check", [](eng::Painter& p) {
        // Both strokes use the point (52, 94), so they join at the corner of the tick.
        p.DrawLine({24, 66}, {52, 94}, 18, kWhite);
        p.DrawLine({52, 94}, {106, 34}, 18, kWhite);
    });
}

const eng::Sprite& ServiceIcons::Back() {
    return Draw("service back", [](eng::Painter& p) {
        // The shaft and both barbs start from the same tip at (30, 64). Moving the arrow means
        // changing that point in all three lines.
        p.DrawLine({30, 64}, {104, 64}, 16, kWhite);
        p.DrawLine({30, 64}, {62, 32}, 16, kWhite);
        p.DrawLine({30, 64}, {62, 96}, 16, kWhite);
    });
}

// The two directions are separate pictures under separate keys. Their points mirror each other
// about x 64: 48 becomes 80 and 86 becomes 42.
const eng::Sprite& ServiceIcons::Chevron(bool right) {
    if (right)
        return Draw("service chevronRight", [](eng::Painter& p) {
            p.DrawLine({48, 24}, {86, 64}, 18, kWhite);
            p.DrawLine({86, 64}, {48, 104}, 18, kWhite);
        });
    return Draw("service chevronLeft", [](eng::Painter& p) {
        p.DrawLine({80, 24}, {42, 64}, 18, kWhite);
        p.DrawLine({42, 64}, {80, 104}, 18, kWhite);
    });
}

const eng::Sprite& ServiceIcons::Person() {
    return Draw("service person", [](eng::Painter& p) {
        p.FillCircle({64, 42}, 24, kWhite);
        // The shoulders are the top of an ellipse that spans y 72 to 144 and so runs off the
        // bottom of the picture. The head ends at y 66, which leaves a gap of 6 pixels for the
        // neck.
        p.FillEllipse({64, 108}, {44, 36}, kWhite);
        p.FillRect({0, 112, 128, 16}, eng::Paint::Solid(eng::Color::Clear));
    });
}

const eng::Sprite& ServiceIcons::Calendar() {
    return Draw("service calendar", [](eng::Painter& p) {
        // The frame is an outline, so its middle stays transparent and the day cells added below
        // stand out. The filled band and the two rings on it form the head of the sheet.
        p.StrokeRoundedRect({18, 24, 92, 86}, 12, 9, kWhite);
        p.FillRect({18, 26, 92, 22}, kWhite);
        p.FillRoundedRect({36, 12, 10, 24}, 5, kWhite);
        p.FillRoundedRect({82, 12, 10, 24}, 5, kWhite);
        // Three columns start at x 34, 56 and 78 and two rows at y 60 and 80, so the last cell
        // ends at (92, 92), inside the frame.
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c) p.FillRoundedRect({34.f + c * 22.f, 60.f + r * 20.f, 14, 12}, 3, kWhite);
    });
}

const eng::Sprite& ServiceIcons::Cross() {
    return Draw("service cross", [](eng::Painter& p) {
        p.DrawLine({34, 34}, {94, 94}, 16, kWhite);
        p.DrawLine({94, 34}, {34, 94}, 16, kWhite);
    });
}

// The colour is clamped by Tier, while the key and the number of pips use the tier as given. Pips
// are 12 pixels apart and centred on x 64: tier 2 puts them at 58 and 70, and tier 0 has none.
const eng::Sprite& ServiceIcons::Medal(int tier) {
    const eng::Color c = Tier(tier);
    return Draw("service medal " + std::to_string(tier), [c, tier](eng::Painter& p) {
        // The ribbons come first and end at y 44, while the disc starts at y 34, so the disc hides
        // their lower ends.
        const std::array<eng::Vec2, 4> ribbonL{eng::Vec2{36, 4}, {56, 4}, {66, 44}, {46, 44}};
        const std::array<eng::Vec2, 4> ribbonR{eng::Vec2{72, 4}, {92, 4}, {82, 44}, {62, 44}};
        p.FillConvexPolygon(ribbonL, eng::Paint::Solid(eng::Color::Rgb255(200, 60, 80)));
        p.FillConvexPolygon(ribbonR, eng::Paint::Solid(eng::Color::Rgb255(60, 90, 200)));
        // The shading is mixed from the tier's own colour, so a new tier needs just one entry in
        // the table.
        const eng::Color light = eng::Color::Lerp(c, eng::Color::White, 0.45f);
        const eng::Color dark = eng::Color::Lerp(c, eng::Color::Black, 0.3f);
        p.FillCircle({64, 78}, 44, eng::Paint::Linear({0, 34}, {0, 122}, light, dark));
        p.StrokeCircle({64, 78}, 44, 5, eng::Paint::Solid(dark));
        Star(p, {64, 80}, 30, 13, eng::Paint::Solid(eng::Color::White.WithAlpha(0.92f)));
        // One small pip per tier above the first, so tiers differ in shape too.
        for (int i = 0; i < tier; ++i)
            p.FillCircle({64.f + (static_cast<float>(i) - (tier - 1) * 0.5f) * 12.f, 116}, 4,
                         eng::Paint::Solid(eng::Color::White));
    });
}

// The row count is part of the key, so each count has its own picture.
const eng::Sprite& ServiceIcons::RowsCleared(int rows) {
    return Draw("service rowsCleared " + std::to_string(rows), [rows](eng::Painter& p) {
        constexpr int kRows = 6, kCols = 5;
        constexpr float cell = 18.f, left = 19.f, top = 10.f;
        // The well reaches 5 pixels past the grid on each side, from x 14 to 114 and y 5 to 123,
        // which fits the 128 pixels.
        p.FillRoundedRect({left - 5, top - 5, kCols * cell + 10, kRows * cell + 10}, 8,
                          eng::Paint::Solid(eng::Color{0.06f, 0.08f, 0.14f, 0.9f}));
        for (int r = 0; r < kRows; ++r) {
            // Rows count from the top, so cleared ones are the last. With `rows` 2, rows 4 and 5
            // glow.
            const bool cleared = r >= kRows - rows;
            for (int c = 0; c < kCols; ++c) {
                // The row just above the cleared ones is half filled, in columns 0, 2 and 4, as
                // the rest of the stack. With six rows cleared there is no such row.
                const bool filled = cleared || (r == kRows - rows - 1 && c % 2 == 0);
                if (!filled) continue;
                const eng::Color colour =
                    cleared ? eng::Color::Rgb255(255, 236, 150) : eng::Color::Rgb255(90, 140, 230);
                // An inset of 1.5 on each side leaves 3 pixels between neighbouring cells.
                p.FillRoundedRect({left + c * cell + 1.5f, top + r * cell + 1.5f, cell - 3, cell - 3}, 4,
                                  eng::Paint::Solid(colour));
            }
        }
    });
}

const eng::Sprite& ServiceIcons::AdvertBackdrop() {
    return Draw("service advertBackdrop", 270, 480, [](eng::Painter& p) {
        // This fill is opaque and covers the whole 270 by 480 picture, so no transparent pixel is
        // left for the screen behind to show through.
        p.FillRect({0, 0, 270, 480}, eng::Paint::Linear({0, 0}, {0, 480}, eng::Color::Rgb255(18, 70, 96),
                                                        eng::Color::Rgb255(30, 16, 60)));
        // Both glows reach past the picture's edges and fade to zero alpha at their radius, so no
        // circle outline is seen.
        p.FillCircle(
            {40, 90}, 150,
            eng::Paint::Radial({40, 90}, 150, eng::Color{0.3f, 0.9f, 0.8f, 0.22f}, eng::Color{0.3f, 0.9f, 0.8f, 0.f}));
        p.FillCircle(
            {250, 380}, 170,
            eng::Paint::Radial({250, 380}, 170, eng::Color{1.f, 0.5f, 0.7f, 0.2f}, eng::Color{1.f, 0.5f, 0.7f, 0.f}));
    });
}

const eng::Sprite& ServiceIcons::AdvertGame(int index) {
    static const std::array<std::function<void(eng::Painter&)>, 3> games{
        [](eng::Painter& p) {
            // Glass blocks tumbling.
            p.FillRoundedRect({0, 0, 256, 256}, 56,
                              eng::Paint::Linear({0, 0}, {0, 256}, eng::Color::Rgb255(120, 90, 240),
                                                 eng::Color::Rgb255(50, 30, 130)));
            const eng::Color colours[] = {eng::Color::Rgb255(255, 120, 120), eng::Color::Rgb255(255, 210, 90),
                                          eng::Color::Rgb255(110, 230, 160), eng::Color::Rgb255(100, 190, 255)};
            // Cells are 48 apart and blocks 44 wide, which leaves gaps of 4. The two pairs share
            // the column at x 108 and form a step.
            const eng::Vec2 cells[] = {{60, 150}, {108, 150}, {108, 102}, {156, 102}};
            for (int i = 0; i < 4; ++i) {
                p.FillRoundedRect({cells[i].x, cells[i].y, 44, 44}, 10, eng::Paint::Solid(colours[i]));
                p.FillRoundedRect({cells[i].x + 6, cells[i].y + 5, 32, 12}, 6,
                                  eng::Paint::Solid(eng::Color::White.WithAlpha(0.4f)));
            }
        },
        [](eng::Painter& p) {
            // A ball on its orbit.
            p.FillRoundedRect({0, 0, 256, 256}, 56,
                              eng::Paint::Linear({0, 0}, {0, 256}, eng::Color::Rgb255(40, 200, 210),
                                                 eng::Color::Rgb255(10, 90, 130)));
            p.StrokeCircle({128, 128}, 74, 10, eng::Paint::Solid(eng::Color::White.WithAlpha(0.55f)));
            // The gradient's centre is up and to the left of the ball's, so the ball looks lit
            // from that side.
            p.FillCircle({128, 128}, 30,
                         eng::Paint::Radial({118, 116}, 34, eng::Color::Rgb255(255, 250, 200),
                                            eng::Color::Rgb255(255, 160, 40)));
            // The small ball sits on the ring: it is 52 right of and 52 above the centre, about
            // 73.5 away, against a radius of 74.
            p.FillCircle({180, 76}, 18, eng::Paint::Solid(eng::Color::White));
        },
        [](eng::Painter& p) {
            // A star over hills.
            p.FillRoundedRect({0, 0, 256, 256}, 56,
                              eng::Paint::Linear({0, 0}, {0, 256}, eng::Color::Rgb255(255, 150, 90),
                                                 eng::Color::Rgb255(190, 50, 110)));
            // A hill that stays clear of the rounded corners.
            p.FillEllipse({128, 252}, {72, 56}, eng::Paint::Solid(eng::Color::Rgb255(110, 25, 85)));
            Star(p, {128, 100}, 58, 24, eng::Paint::Solid(eng::Color::Rgb255(255, 240, 150)));
        }};
    // An index outside 0 to 2 falls back to the first picture. The key uses the corrected number,
    // so index 7 shares the sprite of index 0 and paints no second copy.
    const int i = index < 0 || index > 2 ? 0 : index;
    return Draw("service advertGame " + std::to_string(i), 256, 256, games[static_cast<std::size_t>(i)]);
}

}  // namespace scenes
