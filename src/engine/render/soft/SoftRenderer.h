#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/render/DrawList.h"
#include "engine/render/FramePlan.h"
#include "engine/render/soft/CopyStore.h"

namespace eng {

// Where a frame goes: 32-bit pixels 0xAARRGGBB (alpha ignored, written 255),
// `pitch` bytes per row. The renderer never owns it.
struct PixelTarget {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
};

// Draws a DrawList on the CPU, with no help from any graphics library, into
// an output of any size: the 1080 x 1920 logical screen is letterboxed into
// it. Blending is in premultiplied alpha. A quad that is not rotated is
// drawn from a premultiplied copy of its part of the texture scaled to the
// size it has on the output, made once that size has held for two frames (at
// once in a scene's first frame) and kept while it is used (a later frame
// makes at most a share of a screen's worth of copies, row by row; the rows
// not made yet are sampled); rotated
// and animating quads are sampled bilinearly. Between frames only what changed
// is redrawn, tile by tile, from the topmost opaque quad that covers a tile
// (a big opaque quad within a changed box splits it):
// Render returns the rectangles it touched, empty when the frame equals the
// last one. A move that leaves a quad on the same output pixels is no change.
// A steady frame allocates nothing. What to redraw and what an opaque quad
// hides is the engine's FramePlanner's, as for the GPU renderer.
class SoftRenderer final : private QuadCoverage {
public:
    SoftRenderer();
    SoftRenderer(const SoftRenderer&) = delete;
    SoftRenderer& operator=(const SoftRenderer&) = delete;

    // Draws `list`. `full` redraws everything (a new or resized target).
    const std::vector<PixelBox>& Render(const DrawList& list, const PixelTarget& target, bool full = false);
    // Whether `item` is a plain fill of one translucent colour (neither clear
    // nor opaque) over all of the logical screen on an output of this size,
    // and that colour, premultiplied: a caller that keeps the picture under
    // such a cover (Render without it) lays it on with CoverRow, which gives
    // the pixels Render would draw with it on top.
    [[nodiscard]] static bool TranslucentCover(const DrawItem& item, int width, int height, std::uint32_t& colour);
    // `count` pixels of `from` under the colour of TranslucentCover, to `to`.
    static void CoverRow(const std::uint32_t* from, std::uint32_t* to, int count, std::uint32_t colour);
    // Forget every cached copy (their textures may be gone).
    void DropCaches();
    [[nodiscard]] std::size_t CachedBytes() const;
    // The copies' store as touched: copies in use and freed blocks waiting.
    [[nodiscard]] std::size_t StoreBytes() const { return store_.Used() * sizeof(std::uint32_t); }

private:
    // A texture as drawn from: its pixels (straight-alpha RGBA8 or white's
    // coverage), premultiplied as they are sampled (no second copy of every
    // texture is kept). `pixels` is set by Read only where texels are read
    // this frame, so that art drawn from its copies alone is let go.
    struct Source {
        std::uint32_t version = 0;
        int width = 0, height = 0;
        const std::uint8_t* pixels = nullptr;
        TextureFormat format = TextureFormat::Rgba;
        const Texture* texture = nullptr;
    };
    static void Read(Source& source) {
        if (!source.pixels) source.pixels = source.texture->Pixels();
    }
    struct ScaledKey {
        TextureId texture;
        std::uint32_t version;
        int tlx, tly, trx, trY, blx, bly;  // texture coordinates at three corners, texels * 16
        int w, h;
        bool operator==(const ScaledKey&) const = default;
    };
    // A copy's pixels and its rows' opaque runs.
    static std::size_t PixelsOf(const ScaledKey& k) {
        return static_cast<std::size_t>(k.w) * static_cast<std::size_t>(k.h) + static_cast<std::size_t>(k.h);
    }
    struct ScaledKeyHash {
        std::size_t operator()(const ScaledKey& k) const;
    };
    // A kept copy: w x h premultiplied pixels, then for each row the run of
    // opaque pixels in it (first | end << 16), copied rather than blended.
    struct Scaled {
        CopyStore::Block block;
        std::uint64_t lastUsed = 0;
        int rows = 0;         // made so far, from the top
        bool opaque = false;  // every pixel of those rows
    };
    // What a quad turned by quarter turns at most puts on the output.
    struct Aligned {
        bool aligned = false;
        int px0 = 0, py0 = 0, w = 0, h = 0;  // the output pixels whose centres it covers
        Vec2 uvTL, uvTR, uvBL;               // texels at the output's top-left, top-right, bottom-left corners
    };
    // One item of this frame as it is drawn, worked out once per frame at
    // its first use.
    struct Prepared {
        std::uint64_t frame = 0;
        bool drawable = false;
        bool opaque = false;  // every pixel of `geometry`'s box is opaque
        Source source;
        Aligned geometry;
        Vec2 du, dv;             // texels per output pixel across and down
        bool straight = false;   // u along x, v along y: columns from a table
        bool uniform = false;    // one colour all over: a fill of `colour`
        std::uint32_t colour = 0;
        bool direct = false;     // texel for texel: drawn from the texture, no copy
        Scaled* copy = nullptr;  // null: sampled (or direct)
    };
    [[nodiscard]] static bool SourceOf(TextureId id, Source& out);
    [[nodiscard]] static Aligned AlignOf(const DrawItem& item, const OutputMapping& mapping, int texWidth,
                                         int texHeight);
    // Whether the item shows one colour all over, and that colour premultiplied.
    [[nodiscard]] static bool UniformColour(const DrawItem& item, Source& source, const Aligned& g,
                                            std::uint32_t& colour);
    // The damage key: what an item draws, so that a move within a pixel is no change.
    static std::uint64_t PictureKey(const DrawItem& item, std::uint32_t version, const OutputMapping& mapping);
    Prepared& Prepare(const DrawList& list, std::size_t i);
    // The plan's questions, about items of list_ (the list being drawn).
    PixelBox CoveredPixels(const DrawItem& item, std::size_t index) override;
    bool PaintsOpaque(const DrawItem& item, std::uint32_t version, std::size_t index, const PixelBox& region) override;
    // Draws one changed box (`clip` is its part on the screen), split up to
    // `splits` times around opaque quads inside it.
    void DrawBox(const DrawList& list, const PixelTarget& target, const PixelBox& box, const PixelBox& clip,
                 int splits);
    // The item of the box's layers (above `bottom`) that splits it, or none (-1).
    [[nodiscard]] std::size_t SplitCover(const std::vector<PlanLayer>& layers, std::size_t bottom,
                                         const PixelBox& clip);
    void DrawAxisAligned(const eng::DrawItem& item, const Prepared& prepared, const PixelTarget& target,
                         PixelBox clip);
    void DrawTransformed(const eng::DrawItem& item, const Source& source, const PixelTarget& target,
                         PixelBox clip);
    // Texels x0..x1 of row y of an unturned or turned quad, sampled now.
    void SampleRow(const Prepared& prepared, int y, int x0, int x1, std::uint32_t* out);
    // The column table of SampleRow for columns x0..x1.
    void FillColumns(const Prepared& prepared, int x0, int x1);
    Scaled* MakeCopy(const ScaledKey& key, const Prepared& prepared);
    // Makes the next rows of a copy, as many as this frame's credit allows.
    void FillRows(Scaled& copy, const Prepared& prepared);
    void Evict();
    // Moves the copies in use to the start of the store, in place.
    void Pack();
    // Whether art whose pixels were let go is in the list being drawn: its
    // copies stay even when no change redraws them.
    [[nodiscard]] bool StillShown(TextureId texture) const;
    // Whether this part was asked for at this size in the previous frame.
    bool SeenBefore(const ScaledKey& key);

    // Logical-to-output mapping of the current target.
    OutputMapping mapping_;
    float scale_ = 1.f, offsetX_ = 0.f, offsetY_ = 0.f;
    int width_ = 0, height_ = 0;
    std::uint64_t frame_ = 0;
    // Pixels of kept copies that may still be made this frame; the rest are
    // sampled meanwhile.
    std::ptrdiff_t fillCredit_ = 0;
    // A scene is new and not drawn yet: every part gets its copy at once,
    // until the end of the first frame that draws a part that has or needs one.
    bool sceneStart_ = false, sceneDrawn_ = false;

    // The map's nodes come from a pool that reuses what erased ones leave.
    BlockPool pool_;
    std::unordered_map<ScaledKey, Scaled, ScaledKeyHash, std::equal_to<ScaledKey>,
                       BlockPoolAllocator<std::pair<const ScaledKey, Scaled>>>
        scaled_;
    std::size_t scaledBytes_ = 0;
    // The copies' pixels. At the frame's end freed blocks are packed away
    // when they waste too much of it; when the copies in use leave too little
    // of it, every copy is dropped and made again as frames have credit for it.
    CopyStore store_;
    bool storeSpent_ = false;
    // The store's pixels in the blocks of the copies kept (size classes included).
    std::size_t blockPixels_ = 0;
    std::vector<Scaled*> packing_;
    // Hashes of the parts asked for without a copy, in this frame and (sorted) in the last.
    std::vector<std::size_t> askedNow_, askedLast_;

    FramePlanner planner_;
    const DrawList* list_ = nullptr;
    std::vector<Prepared> prepared_;
    // Scratch of one quad's drawing, kept for its capacity.
    struct Column {
        int a, b;              // the two texel columns
        std::uint32_t weight;  // of b, 0..256
    };
    std::vector<Column> columns_;
    std::vector<std::uint32_t> rowTexels_;
};

}  // namespace eng
