/*
 * Answers rectangle queries from a table that holds one packed run per texture row. The table is
 * rebuilt in full, on a query, when the texture's version or height differs from what was
 * recorded; otherwise a query costs one check per row it covers and reads no pixels. Entries stay
 * until DropMissing or Clear removes them.
 */
#include "engine/render/TextureOpacity.h"

#include <algorithm>

namespace eng {

bool TextureOpacity::IsOpaque(const Texture& texture, int x0, int y0, int x1, int y1) {
    const int w = texture.Width(), h = texture.Height();
    x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, w), y1 = std::min(y1, h);
    // Runs keep their ends in 16 bits.
    if (x1 <= x0 || y1 <= y0 || w > 0xFFFF) return false;
    Rows& rows = rows_[texture.Id()];
    // A fresh entry has no rows, so the size test alone forces its first build, whatever the
    // version says.
    if (rows.version != texture.Version() || rows.runs.size() != static_cast<std::size_t>(h)) {
        rows.version = texture.Version();
        rows.runs.resize(static_cast<std::size_t>(h));
        // Alpha is every texel's last byte: the fourth of RGBA, the only one of coverage.
        const int step = texture.BytesPerPixel();
        for (int y = 0; y < h; ++y) {
            const std::uint8_t* alpha =
                texture.Pixels() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * step + (step - 1);
            int first = 0, end = 0;
            for (int x = 0; x < w;) {
                if (alpha[x * step] != 255) {
                    ++x;
                    continue;
                }
                const int from = x;
                while (x < w && alpha[x * step] == 255) ++x;
                // The strict comparison keeps the leftmost of equal runs. A row without opaque
                // texels stays at 0..0, which fails every query because x1 is at least 1 here.
                if (x - from > end - first) first = from, end = x;
            }
            rows.runs[static_cast<std::size_t>(y)] = static_cast<std::uint32_t>(first) | static_cast<std::uint32_t>(end) << 16;
        }
    }
    for (int y = y0; y < y1; ++y) {
        const std::uint32_t run = rows.runs[static_cast<std::size_t>(y)];
        // A run of 2..6 accepts a query for 3..6 and rejects 3..7.
        if (static_cast<int>(run & 0xFFFFu) > x0 || static_cast<int>(run >> 16) < x1) return false;
    }
    return true;
}

void TextureOpacity::DropMissing() {
    std::erase_if(rows_, [](const auto& entry) { return Texture::Get(entry.first) == nullptr; });
}

}  // namespace eng
