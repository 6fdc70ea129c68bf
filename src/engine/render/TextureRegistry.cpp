#include "engine/render/TextureRegistry.h"

#include "engine/render/Painter.h"

namespace eng {

TextureRegistry& TextureRegistry::Instance() {
    static TextureRegistry registry;
    return registry;
}

TextureRegistry::TextureRegistry() { textures_.emplace_back(); }

TextureId TextureRegistry::Create(int width, int height) {
    const auto id = static_cast<TextureId>(textures_.size());
    textures_.push_back(std::make_unique<Texture>(id, width, height));
    return id;
}

Texture* TextureRegistry::Get(TextureId id) const { return id < textures_.size() ? textures_[id].get() : nullptr; }

void TextureRegistry::Release(TextureId id) {
    if (id == 0 || id >= textures_.size() || !textures_[id] || id == white_ || id == disc_) return;
    textures_[id].reset();
    ++releaseCount_;
}

TextureId TextureRegistry::White() {
    if (!white_) {
        white_ = Create(1, 1);
        Get(white_)->SetPixel(0, 0, Color::White);
    }
    return white_;
}

TextureId TextureRegistry::Disc() {
    if (!disc_) {
        disc_ = Create(DISC_SIZE, DISC_SIZE);
        Painter painter(*Get(disc_));
        // White everywhere keeps the colour of the faded edge pixels right when
        // the texture is filtered.
        painter.Clear(Color::White.WithAlpha(0.f));
        constexpr float r = DISC_SIZE * 0.5f;
        painter.FillCircle({r, r}, r, Paint::Solid(Color::White));
    }
    return disc_;
}

}  // namespace eng
