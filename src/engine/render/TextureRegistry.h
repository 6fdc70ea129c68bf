#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace eng {

// Owns every texture of the program. Textures outlive scenes and engines (art
// is drawn once and shared); Release frees one that is no longer wanted.
class TextureRegistry {
public:
    [[nodiscard]] static TextureRegistry& Instance();

    [[nodiscard]] TextureId Create(int width, int height, TextureFormat format = TextureFormat::Rgba);
    [[nodiscard]] Texture* Get(TextureId id) const;
    void Release(TextureId id);
    // Grows by one with every Release, so a backend knows when to drop uploads.
    [[nodiscard]] std::uint32_t ReleaseCount() const { return releaseCount_; }
    // What the registry holds: live textures and their pixel bytes.
    [[nodiscard]] std::size_t LiveCount() const;
    [[nodiscard]] std::size_t LiveBytes() const;
    // A name for a texture in listings ("" for one that has none).
    void SetLabel(TextureId id, std::string label);
    struct Entry {
        TextureId id;
        int width;
        int height;
        std::string label;
    };
    // Every live texture, by id.
    [[nodiscard]] std::vector<Entry> List() const;

    // 1 x 1 opaque white: solid rectangles are this texture tinted.
    [[nodiscard]] TextureId White();
    // A white anti-aliased disc filling the texture; rounded rectangles of any
    // corner radius are drawn as nine slices of it.
    [[nodiscard]] TextureId Disc();
    static constexpr int DISC_SIZE = 128;

private:
    TextureRegistry();
    std::vector<std::unique_ptr<Texture>> textures_;  // index = id; slot 0 unused
    std::vector<std::string> labels_;                 // index = id
    std::uint32_t releaseCount_ = 0;
    TextureId white_ = 0;
    TextureId disc_ = 0;
};

}  // namespace eng
