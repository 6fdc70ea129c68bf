#include <algorithm>
#include <cmath>

#include "scenes/Scenes.h"

namespace scenes {

// Four glassy blocks in a T, on a dark rounded tile.
std::vector<unsigned char> DrawWindowIcon(int& width, int& height) {
    width = height = 64;
    std::vector<unsigned char> rgba(static_cast<std::size_t>(width * height * 4), 0);
    auto put = [&](int x, int y, float r, float g, float b, float a) {
        unsigned char* p = &rgba[static_cast<std::size_t>((y * width + x) * 4)];
        const float under = p[3] / 255.f;
        const float out = a + under * (1.f - a);
        auto mix = [&](unsigned char dst, float src) {
            return static_cast<unsigned char>(std::clamp(
                out > 0.f ? (src * a + dst / 255.f * under * (1.f - a)) / out * 255.f : 0.f, 0.f, 255.f));
        };
        p[0] = mix(p[0], r);
        p[1] = mix(p[1], g);
        p[2] = mix(p[2], b);
        p[3] = static_cast<unsigned char>(out * 255.f);
    };
    auto roundedBox = [](float x, float y, float x0, float y0, float x1, float y1, float radius) {
        const float cx = std::clamp(x, x0 + radius, x1 - radius);
        const float cy = std::clamp(y, y0 + radius, y1 - radius);
        return std::clamp(radius + 0.5f - std::hypot(x - cx, y - cy), 0.f, 1.f);
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            if (float c = roundedBox(px, py, 1, 1, 63, 63, 12)) put(x, y, 0.1f, 0.12f, 0.2f, c);
            const int cells[4][2] = {{0, 0}, {1, 0}, {2, 0}, {1, 1}};
            for (const auto& cell : cells) {
                const float x0 = 8.f + cell[0] * 16.f, y0 = 18.f + cell[1] * 16.f;
                if (float c = roundedBox(px, py, x0 + 1, y0 + 1, x0 + 15, y0 + 15, 3.5f)) {
                    const float shine = py < y0 + 6 ? 0.25f : 0.f;
                    put(x, y, std::min(1.f, 0.35f + shine), std::min(1.f, 0.75f + shine), 1.f, c);
                }
            }
        }
    return rgba;
}

}  // namespace scenes
