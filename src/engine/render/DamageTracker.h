#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/DrawList.h"

namespace eng {

// A rectangle of output pixels, x, y its top-left corner.
struct PixelBox {
    int x = 0, y = 0, w = 0, h = 0;
    [[nodiscard]] bool IsEmpty() const { return w <= 0 || h <= 0; }
    [[nodiscard]] int Right() const { return x + w; }
    [[nodiscard]] int Bottom() const { return y + h; }
};

PixelBox Intersect(PixelBox a, PixelBox b);
PixelBox Union(PixelBox a, PixelBox b);
// Whether the two overlap or share an edge.
bool Touches(PixelBox a, PixelBox b);

// How the 1080 x 1920 logical screen lands on an output: output = offset +
// logical * scale, letterboxed into width x height.
struct OutputMapping {
    float scale = 1.f, offsetX = 0.f, offsetY = 0.f;
    int width = 0, height = 0;
    // The logical screen fitted and centred into an output of this size.
    static OutputMapping Fit(int width, int height);
    [[nodiscard]] PixelBox Screen() const;
    bool operator==(const OutputMapping&) const = default;
};

// Which parts of the output a frame changes, from one draw list to the next:
// every item that appeared or went away, wherever it sits in the list, marks
// its box on the output. Items are told apart by their contents and their
// texture's version, so a texture painted anew counts as a change. A steady
// frame allocates nothing.
class DamageTracker {
public:
    // One number for what an item puts on the output: two items with the same
    // key draw the same pixels at the same place. `version` is its texture's.
    using ItemKey = std::uint64_t (*)(const DrawItem& item, std::uint32_t version, const OutputMapping& mapping);
    // The default key: every byte of the item, and the version.
    static std::uint64_t ExactKey(const DrawItem& item, std::uint32_t version, const OutputMapping& mapping);

    // How items are told apart (a renderer that snaps quads to whole pixels
    // can say that a move within a pixel changes nothing).
    void SetItemKey(ItemKey key) {
        key_ = key;
        hasLast_ = false;
    }
    // 0 (the default): the boxes of what changed, those touching merged into
    // their union. Above 0: what changed is marked on a grid of tiles of this
    // many pixels, and the boxes are the marked tiles, runs of them in a row
    // and equal runs in the rows below joined; they never overlap.
    void SetTileSize(int pixels) {
        tile_ = pixels;
        hasLast_ = false;
    }

    // The boxes to redraw for `list` (empty when it equals the last frame);
    // `full` (or a new mapping or clear colour) gives the whole output.
    const std::vector<PixelBox>& Find(const DrawList& list, const OutputMapping& mapping, bool full = false);
    // The output box of item `i` of the list last given to Find.
    [[nodiscard]] const PixelBox& BoxOf(std::size_t i) const { return placed_[i].box; }
    // The list's clear colour as an opaque 0xAARRGGBB pixel.
    [[nodiscard]] std::uint32_t ClearPixel() const { return lastClear_; }

private:
    struct Placed {
        std::uint64_t hash = 0;
        PixelBox box;
        std::uint32_t version = 0;  // of the item's texture
    };
    // Places this frame's items; `reuse`: items unchanged since the last frame keep what it found.
    void Place(const DrawList& list, bool reuse);
    void Add(PixelBox box);
    // The marked tiles as boxes, into dirty_.
    void EmitTiles();

    OutputMapping mapping_;
    std::vector<Placed> placed_, lastPlaced_;
    std::vector<DrawItem> lastItems_;
    std::vector<std::uint64_t> sortedNow_, sortedLast_, changed_;
    std::uint32_t lastClear_ = 0;
    bool hasLast_ = false;
    std::vector<PixelBox> dirty_;
    ItemKey key_ = &ExactKey;
    int tile_ = 0;
    int tileCols_ = 0, tileRows_ = 0;
    std::vector<std::uint8_t> tiles_;
    std::vector<std::size_t> open_, nextOpen_;
};

}  // namespace eng
