#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture.h"

namespace eng {

// Where textures are fully opaque: a renderer asks whether a rectangle of
// texels holds no translucent texel, so that whatever a quad drawn from them
// hides need not be drawn at all. Each row's longest run of opaque texels is
// found once per texture version (a row with several runs is judged by its
// longest, which may say "translucent" of an opaque rectangle, never the
// reverse). Asking again about an unchanged texture allocates nothing.
class TextureOpacity {
public:
    // Whether every texel of [x0, x1) x [y0, y1), clamped to the texture, has
    // alpha 255; false for an empty rectangle.
    [[nodiscard]] bool IsOpaque(const Texture& texture, int x0, int y0, int x1, int y1);
    // Drops what is kept for textures that no longer exist.
    void DropMissing();
    void Clear() { rows_.clear(); }

private:
    struct Rows {
        std::uint32_t version = 0;
        std::vector<std::uint32_t> runs;  // per row: first | end << 16
    };
    std::unordered_map<TextureId, Rows> rows_;
};

}  // namespace eng
