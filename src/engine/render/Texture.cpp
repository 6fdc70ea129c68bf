#include "engine/render/Texture.h"

#include <algorithm>

#include "engine/render/TextureRegistry.h"

namespace eng {
namespace {
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }
}  // namespace

Texture::Texture(TextureId id, int width, int height)
    : id_(id), width_(std::max(1, width)), height_(std::max(1, height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0) {}

TextureId Texture::Create(int width, int height) { return TextureRegistry::Instance().Create(width, height); }

Texture* Texture::Get(TextureId id) { return TextureRegistry::Instance().Get(id); }

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear;
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return Color::Rgb255(p[0], p[1], p[2], p[3]);
}

void Texture::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    p[3] = ToByte(color.a);
}

float Texture::AlphaAt(float u, float v) const {
    if (u < 0.f || v < 0.f || u > 1.f || v > 1.f) return 0.f;
    const int x = std::min(width_ - 1, static_cast<int>(u * width_));
    const int y = std::min(height_ - 1, static_cast<int>(v * height_));
    return pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4 + 3] / 255.f;
}

}  // namespace eng
