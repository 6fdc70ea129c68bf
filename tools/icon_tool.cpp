// Writes the game's icon as a hicolor icon theme tree, from the same drawing
// the window uses: OUT/hicolor/NxN/apps/ID.png for every size, and
// OUT/hicolor/scalable/apps/ID.svg. With --web, the web page's icons instead:
// OUT/icon-192.png, OUT/icon-512.png and the maskable OUT/icon-maskable-192.png
// and OUT/icon-maskable-512.png, whose picture stays inside the circle a
// launcher may cut it to (the middle 80 %), on the tile's colour to the edges.
//
//   vb-icon-tool OUT ID
//   vb-icon-tool --web OUT
#include <png.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "scenes/Scenes.h"

namespace {

bool WritePng(std::vector<unsigned char>& rgba, int w, int h, const std::string& file) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, file.c_str(), 0, rgba.data(), w * 4, nullptr)) {
        std::fprintf(stderr, "vb-icon-tool: cannot write %s: %s\n", file.c_str(), image.message);
        return false;
    }
    return true;
}

// The window's icon drawn smaller in the middle of a square of its tile's
// colour. The blocks reach 28 of the icon's 64 units from its centre; at
// kPictureShare of the side they stay within 0.31 of it, inside the safe
// circle of radius 0.4.
constexpr double kPictureShare = 0.72;

std::vector<unsigned char> DrawMaskable(int size) {
    const int inner = static_cast<int>(std::lround(size * kPictureShare));
    int w = 0, h = 0;
    const std::vector<unsigned char> picture = scenes::DrawWindowIcon(w, h, inner);
    // The tile's colour, read above the blocks (they start 18 units down).
    const unsigned char* tile = &picture[static_cast<std::size_t>((h * 6 / 64 * w + w / 2) * 4)];
    std::vector<unsigned char> rgba(static_cast<std::size_t>(size * size * 4));
    for (std::size_t i = 0; i < rgba.size(); i += 4)
        rgba[i] = tile[0], rgba[i + 1] = tile[1], rgba[i + 2] = tile[2], rgba[i + 3] = 255;
    const int offset = (size - inner) / 2;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = &picture[static_cast<std::size_t>((y * w + x) * 4)];
            unsigned char* q = &rgba[static_cast<std::size_t>(((y + offset) * size + x + offset) * 4)];
            const int a = p[3];
            for (int c = 0; c < 3; ++c) q[c] = static_cast<unsigned char>((p[c] * a + q[c] * (255 - a) + 127) / 255);
        }
    return rgba;
}

int WriteWebIcons(const std::filesystem::path& out) {
    std::filesystem::create_directories(out);
    for (int size : {192, 512}) {
        int w = 0, h = 0;
        std::vector<unsigned char> plain = scenes::DrawWindowIcon(w, h, size);
        if (!WritePng(plain, w, h, (out / ("icon-" + std::to_string(size) + ".png")).string())) return 1;
        std::vector<unsigned char> maskable = DrawMaskable(size);
        if (!WritePng(maskable, size, size, (out / ("icon-maskable-" + std::to_string(size) + ".png")).string()))
            return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--web") return WriteWebIcons(argv[2]);
    if (argc != 3) {
        std::fprintf(stderr, "usage: vb-icon-tool OUT ID | vb-icon-tool --web OUT\n");
        return 2;
    }
    const std::filesystem::path out = std::filesystem::path(argv[1]) / "hicolor";
    const std::string id = argv[2];
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        const std::filesystem::path folder = out / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::filesystem::create_directories(folder);
        int w = 0, h = 0;
        std::vector<unsigned char> rgba = scenes::DrawWindowIcon(w, h, size);
        if (!WritePng(rgba, w, h, (folder / (id + ".png")).string())) return 1;
    }
    const std::filesystem::path scalable = out / "scalable" / "apps";
    std::filesystem::create_directories(scalable);
    std::ofstream svg(scalable / (id + ".svg"));
    svg << scenes::WindowIconSvg();
    if (!svg) {
        std::fprintf(stderr, "vb-icon-tool: cannot write the scalable icon\n");
        return 1;
    }
    return 0;
}
