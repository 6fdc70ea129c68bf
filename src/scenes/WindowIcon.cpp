/*
 * Draws one icon in two forms from the same constants: DrawWindowIcon fills an RGBA raster of the
 * requested size, and WindowIconSvg writes SVG text in the unscaled 64-unit space. The raster form
 * tests each pixel centre against the tile and then the blocks, blending whatever covers it, while
 * the SVG leaves edge smoothing to its renderer. Changing a constant alters both forms, but the
 * drawing steps, such as the shine band, exist twice and have to be kept in step by hand.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "scenes/Scenes.h"

namespace scenes {
namespace {
// The icon on a 64-unit square: four glassy blocks in a T on a dark rounded
// tile. The raster and the vector forms are both drawn from these.
constexpr float kUnits = 64.f;
constexpr float kTile[4] = {1.f, 1.f, 63.f, 63.f};
constexpr float kTileRadius = 12.f;
constexpr float kTileColor[3] = {0.1f, 0.12f, 0.2f};
// Column and row of each block. With the origin and step below, the cells span 8 to 56 across and
// 18 to 50 down.
constexpr int kCells[4][2] = {{0, 0}, {1, 0}, {2, 0}, {1, 1}};
constexpr float kCellOrigin[2] = {8.f, 18.f};
constexpr float kCellStep = 16.f;
// Taken off every side of a cell, so a block is 14 units wide and neighbours stand 2 units apart.
constexpr float kCellInset = 1.f;
constexpr float kCellRadius = 3.5f;
constexpr float kCellColor[3] = {0.35f, 0.75f, 1.f};
constexpr float kShineHeight = 6.f;  // the top band of each block, lighter by kShine
constexpr float kShine = 0.25f;
}  // namespace

std::vector<unsigned char> DrawWindowIcon(int& width, int& height, int size) {
    width = height = size;
    const float scale = static_cast<float>(size) / kUnits;
    // Four bytes per pixel, row by row from the top. The zero fill leaves the corners outside the
    // tile transparent.
    std::vector<unsigned char> rgba(static_cast<std::size_t>(width * height * 4), 0);
    // Blends a colour over the pixel with straight, not premultiplied, alpha. Half coverage over
    // an opaque pixel averages the two colours and keeps alpha at 1.
    auto put = [&](int x, int y, float r, float g, float b, float a) {
        unsigned char* p = &rgba[static_cast<std::size_t>((y * width + x) * 4)];
        const float under = p[3] / 255.f;
        const float out = a + under * (1.f - a);
        auto mix = [&](unsigned char dst, float src) {
            // Dividing by the combined alpha undoes the weighting; the test avoids 0/0 where
            // nothing is painted.
            return static_cast<unsigned char>(std::clamp(
                out > 0.f ? (src * a + dst / 255.f * under * (1.f - a)) / out * 255.f : 0.f, 0.f, 255.f));
        };
        p[0] = mix(p[0], r);
        p[1] = mix(p[1], g);
        p[2] = mix(p[2], b);
        p[3] = static_cast<unsigned char>(out * 255.f);
    };
    // Coverage of a pixel centre by a rounded box, with a one-pixel soft edge.
    auto roundedBox = [scale](float x, float y, float x0, float y0, float x1, float y1, float radius) {
        x0 *= scale, y0 *= scale, x1 *= scale, y1 *= scale, radius *= scale;
        // Nearest point of the box shrunk by the radius; the distance to it gives straight sides
        // and round corners in one formula.
        const float cx = std::clamp(x, x0 + radius, x1 - radius);
        const float cy = std::clamp(y, y0 + radius, y1 - radius);
        // At size 64, halfway down the tile's right side, cx is 51: the centre 62.5 is 11.5 away
        // and gets 1, while 63.5 is 12.5 away and gets 0.
        return std::clamp(radius + 0.5f - std::hypot(x - cx, y - cy), 0.f, 1.f);
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            // The tile goes first, since the blocks are blended over it.
            if (float c = roundedBox(px, py, kTile[0], kTile[1], kTile[2], kTile[3], kTileRadius))
                put(x, y, kTileColor[0], kTileColor[1], kTileColor[2], c);
            for (const auto& cell : kCells) {
                const float x0 = kCellOrigin[0] + cell[0] * kCellStep, y0 = kCellOrigin[1] + cell[1] * kCellStep;
                if (float c = roundedBox(px, py, x0 + kCellInset, y0 + kCellInset, x0 + kCellStep - kCellInset,
                                         y0 + kCellStep - kCellInset, kCellRadius)) {
                    // The band is measured from the cell's top, not the block's, so the inset
                    // hides its first unit.
                    const float shine = py < (y0 + kShineHeight) * scale ? kShine : 0.f;
                    put(x, y, std::min(1.f, kCellColor[0] + shine), std::min(1.f, kCellColor[1] + shine),
                        std::min(1.f, kCellColor[2] + shine), c);
                }
            }
        }
    return rgba;
}

std::string WindowIconSvg() {
    // Rounds each channel to two hex digits: the plain block colour gives #59bfff, and the shine,
    // capped at 1, gives #99ffff.
    const auto rgb = [](const float (&c)[3], float plus) {
        char text[32];
        std::snprintf(text, sizeof text, "#%02x%02x%02x", static_cast<int>(std::min(1.f, c[0] + plus) * 255.f + 0.5f),
                      static_cast<int>(std::min(1.f, c[1] + plus) * 255.f + 0.5f),
                      static_cast<int>(std::min(1.f, c[2] + plus) * 255.f + 0.5f));
        return std::string(text);
    };
    // %g drops trailing zeros, so 16 is written as "16" and 3.5 as "3.5".
    const auto number = [](float v) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
        return std::string(text);
    };
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" viewBox=\"0 0 64 64\">\n";
    svg += "  <rect x=\"" + number(kTile[0]) + "\" y=\"" + number(kTile[1]) + "\" width=\"" +
           number(kTile[2] - kTile[0]) + "\" height=\"" + number(kTile[3] - kTile[1]) + "\" rx=\"" +
           number(kTileRadius) + "\" fill=\"" + rgb(kTileColor, 0.f) + "\"/>\n";
    const float side = kCellStep - 2 * kCellInset;
    for (int i = 0; i < 4; ++i) {
        const float x = kCellOrigin[0] + kCells[i][0] * kCellStep + kCellInset;
        const float y = kCellOrigin[1] + kCells[i][1] * kCellStep + kCellInset;
        const std::string clip = "cell" + std::to_string(i);
        const std::string box = "x=\"" + number(x) + "\" y=\"" + number(y) + "\" width=\"" + number(side) +
                                "\" height=\"" + number(side) + "\"";
        // The shine is a square-cornered rectangle, so both fills are clipped to the rounded
        // block. Each block needs its own id for the url reference.
        svg += "  <clipPath id=\"" + clip + "\"><rect " + box + " rx=\"" + number(kCellRadius) + "\"/></clipPath>\n";
        svg += "  <g clip-path=\"url(#" + clip + ")\">\n";
        svg += "    <rect " + box + " fill=\"" + rgb(kCellColor, 0.f) + "\"/>\n";
        // Ends where the raster's band does: for the top row 18 + 6 - 19 leaves 5 visible units.
        svg += "    <rect x=\"" + number(x) + "\" y=\"" + number(y) + "\" width=\"" + number(side) + "\" height=\"" +
               number(kCellOrigin[1] + kCells[i][1] * kCellStep + kShineHeight - y) + "\" fill=\"" +
               rgb(kCellColor, kShine) + "\"/>\n";
        svg += "  </g>\n";
    }
    svg += "</svg>\n";
    return svg;
}

}  // namespace scenes
