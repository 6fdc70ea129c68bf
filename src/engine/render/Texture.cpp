/*
 * Reads and writes an image held either as RGBA or as one coverage byte a pixel. The methods that
 * touch pixels call Hold first, because the buffer may have been let go and painting it again
 * rewrites both buffer and format; only then do they look at either. SetPixel leaves the version
 * alone, so its caller reports the change once the drawing is done.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <utility>

#include "engine/render/TextureRegistry.h"

namespace eng {
namespace {
// Adding 0.5 rounds to the nearest byte: 0.5 becomes 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }
}  // namespace

// Sides are at least 1, so the buffer starts non-empty. Its size is worked out from members that
// must stay declared before pixels_.
Texture::Texture(TextureId id, int width, int height, TextureFormat format)
    : id_(id), width_(std::max(1, width)), height_(std::max(1, height)), format_(format),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) *
              static_cast<std::size_t>(BytesPerPixel())) {}

TextureId Texture::Create(int width, int height, TextureFormat format) {
    return TextureRegistry::Instance().Create(width, height, format);
}

Texture* Texture::Get(TextureId id) { return TextureRegistry::Instance().Get(id); }

Color Texture::GetPixel(int x, int y) const {
    Hold();
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear;
    if (format_ == TextureFormat::Coverage)
        return Color::Rgb255(255, 255, 255, pixels_[static_cast<std::size_t>(y) * width_ + x]);
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return Color::Rgb255(p[0], p[1], p[2], p[3]);
}

void Texture::SetPixel(int x, int y, Color color) {
    Hold();
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    if (format_ == TextureFormat::Coverage) {
        pixels_[static_cast<std::size_t>(y) * width_ + x] = ToByte(color.a);
        return;
    }
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    p[3] = ToByte(color.a);
}

float Texture::AlphaAt(float u, float v) const {
    Hold();
    if (u < 0.f || v < 0.f || u > 1.f || v > 1.f) return 0.f;
    // At u = 1 the product equals the width, one past the last column, so it is clamped back.
    const int x = std::min(width_ - 1, static_cast<int>(u * width_));
    const int y = std::min(height_ - 1, static_cast<int>(v * height_));
    const std::size_t at = static_cast<std::size_t>(y) * width_ + x;
    return (format_ == TextureFormat::Coverage ? pixels_[at] : pixels_[at * 4 + 3]) / 255.f;
}

void Texture::KeepCoverageIfWhite() {
    Hold();
    if (format_ != TextureFormat::Rgba) return;
    const std::size_t count = pixels_.size() / 4;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* p = &pixels_[i * 4];
        // A clear pixel's colour is never seen: premultiplied it is nothing,
        // and an upload gives it its visible neighbours' colour, here white.
        if (p[3] != 0 && (p[0] != 255 || p[1] != 255 || p[2] != 255)) return;
    }
    ZeroedBytes coverage(count);
    // The new buffer is filled before it replaces the old one, which still holds the alpha bytes
    // being read.
    for (std::size_t i = 0; i < count; ++i) coverage[i] = pixels_[i * 4 + 3];
    pixels_ = std::move(coverage);
    format_ = TextureFormat::Coverage;
    // The byte layout has changed, so an upload of the earlier version no longer fits.
    MarkChanged();
}

void Texture::CopyRgba(std::vector<std::uint8_t>& out) const {
    Hold();
    if (format_ == TextureFormat::Rgba) {
        out.assign(pixels_.begin(), pixels_.end());
        return;
    }
    out.resize(pixels_.size() * 4);
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        out[i * 4] = out[i * 4 + 1] = out[i * 4 + 2] = 255;
        out[i * 4 + 3] = pixels_[i];
    }
}

void Texture::PaintAgain() const {
    // Cleared before painting, since the paint code reaches these pixels through Hold and would
    // otherwise end up here again without end. painter_ is set by then: only art with paint code
    // is let go, and MakeRepaintable sets both.
    letGo_ = false;
    painter_->PaintAgain(*this);
}

}  // namespace eng
