#pragma once
#include <cstdint>
#include <vector>

#include "engine/Math.h"

namespace eng {

// Names a texture of the TextureRegistry. Ids are never reused, so a stale id
// simply finds nothing; 0 names no texture.
using TextureId = std::uint32_t;

// An image in memory that our own code draws into: RGBA8, straight (not
// premultiplied) alpha, rows from the top. Backends upload it and upload it
// again whenever Version() changes, so whoever writes pixels directly calls
// MarkChanged() afterwards (the Painter does that itself).
class Texture {
public:
    Texture(TextureId id, int width, int height);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Creates a transparent texture in the registry.
    [[nodiscard]] static TextureId Create(int width, int height);
    // The live texture with this id, or nullptr.
    [[nodiscard]] static Texture* Get(TextureId id);

    [[nodiscard]] TextureId Id() const { return id_; }
    [[nodiscard]] int Width() const { return width_; }
    [[nodiscard]] int Height() const { return height_; }
    [[nodiscard]] std::uint8_t* Pixels() { return pixels_.data(); }
    [[nodiscard]] const std::uint8_t* Pixels() const { return pixels_.data(); }
    [[nodiscard]] std::uint32_t Version() const { return version_; }
    void MarkChanged() { ++version_; }

    [[nodiscard]] Color GetPixel(int x, int y) const;
    // Outside the image: ignored.
    void SetPixel(int x, int y, Color color);
    // Opacity at a point given in 0..1 texture coordinates (u right, v down),
    // nearest pixel; 0 outside.
    [[nodiscard]] float AlphaAt(float u, float v) const;

private:
    friend class TextureRegistry;  // gives a texture made ahead its id
    TextureId id_;
    int width_;
    int height_;
    std::uint32_t version_ = 1;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace eng
