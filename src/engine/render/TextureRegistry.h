#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Texture.h"

namespace eng {

// Owns every texture of the program. Textures outlive scenes and engines (art
// is drawn once and shared); Release frees one that is no longer wanted.
class TextureRegistry {
public:
    [[nodiscard]] static TextureRegistry& Instance();

    [[nodiscard]] TextureId Create(int width, int height);
    [[nodiscard]] Texture* Get(TextureId id) const;
    void Release(TextureId id);
    // Grows by one with every Release, so a backend knows when to drop uploads.
    [[nodiscard]] std::uint32_t ReleaseCount() const { return releaseCount_; }

    // 1 x 1 opaque white: solid rectangles are this texture tinted.
    [[nodiscard]] TextureId White();
    // A white anti-aliased disc filling the texture; rounded rectangles of any
    // corner radius are drawn as nine slices of it.
    [[nodiscard]] TextureId Disc();
    static constexpr int DISC_SIZE = 128;

private:
    TextureRegistry();
    std::vector<std::unique_ptr<Texture>> textures_;  // index = id; slot 0 unused
    std::uint32_t releaseCount_ = 0;
    TextureId white_ = 0;
    TextureId disc_ = 0;
};

}  // namespace eng
