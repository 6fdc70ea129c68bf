// Writes the game's icon as a hicolor icon theme tree, from the same drawing
// the window uses: OUT/hicolor/NxN/apps/ID.png for every size, and
// OUT/hicolor/scalable/apps/ID.svg.
//
//   vb-icon-tool OUT ID
#include <png.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "scenes/Scenes.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: vb-icon-tool OUT ID\n");
        return 2;
    }
    const std::filesystem::path out = std::filesystem::path(argv[1]) / "hicolor";
    const std::string id = argv[2];
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        const std::filesystem::path folder = out / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::filesystem::create_directories(folder);
        int w = 0, h = 0;
        std::vector<unsigned char> rgba = scenes::DrawWindowIcon(w, h, size);
        const std::string file = (folder / (id + ".png")).string();
        png_image image;
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
        image.width = static_cast<png_uint_32>(w);
        image.height = static_cast<png_uint_32>(h);
        image.format = PNG_FORMAT_RGBA;
        if (!png_image_write_to_file(&image, file.c_str(), 0, rgba.data(), w * 4, nullptr)) {
            std::fprintf(stderr, "vb-icon-tool: cannot write %s: %s\n", file.c_str(), image.message);
            return 1;
        }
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
