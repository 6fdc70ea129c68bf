#pragma once
// Reads a PNG file (the game's screenshots) for tests, through libpng.
#include <png.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

struct PngPicture {
    int width = 0;
    int height = 0;
    // A word a pixel, bytes R, G, B, A in memory (SDL's RGBA32); empty when
    // the file could not be read.
    std::vector<std::uint32_t> rgba;
    [[nodiscard]] std::uint32_t At(int x, int y) const { return rgba[static_cast<std::size_t>(y * width + x)]; }
};

inline PngPicture ReadPng(const std::string& path) {
    PngPicture picture;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return picture;
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(image.width) * image.height);
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return picture;
    }
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.rgba = std::move(pixels);
    return picture;
}
