#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/DamageTracker.h"
#include "engine/render/DrawList.h"

namespace eng {

// What a renderer knows of how it draws its own quads, which the plan asks
// when it decides what an opaque quad hides. `index` is the item's place in
// the list it belongs to (the frame planned, or the one before it).
class QuadCoverage {
public:
    virtual ~QuadCoverage() = default;
    // The output pixels the item surely paints (their centres inside its
    // quad, as this renderer rasterises it); empty when it cannot tell.
    [[nodiscard]] virtual PixelBox CoveredPixels(const DrawItem& item, std::size_t index) = 0;
    // Whether the item, drawn from its texture at `version`, paints every
    // pixel of `region` (within its CoveredPixels) opaque.
    [[nodiscard]] virtual bool PaintsOpaque(const DrawItem& item, std::uint32_t version, std::size_t index,
                                            const PixelBox& region) = 0;
    // Whether the renderer draws the item as a plain fill, not a textured quad
    // (a fill goes out alone, never in a batch).
    [[nodiscard]] virtual bool DrawsAsFill(const DrawItem& /*item*/) { return false; }
};

// One item as a box of the plan shows it: where it shows there, and the batch
// it goes out in (-1: hidden under an opaque item above it).
struct PlanLayer {
    std::size_t item = 0;
    PixelBox area;
    int batch = 0;
};

// Quads of one texture that go out in one call, or one plain fill.
struct PlanBatch {
    TextureId texture = 0;
    bool fill = false;
    bool opaque = false;              // drawn without blending, alone
    PixelBox spread;                  // the union of its layers' areas
    std::size_t first = 0, last = 0;  // its layers, among the box's layers
};

// What to draw in one box of a frame.
struct BoxPlan {
    // The box's items that touch the part of it on the screen, bottom first;
    // those below `bottom` are hidden, as is any whose batch is -1.
    const std::vector<PlanLayer>* layers = nullptr;
    std::size_t bottom = 0;
    // Whether the clear colour is drawn first: not when an opaque item
    // covers all of the box.
    bool clear = true;
    // Filled by PlanBox when asked to batch; empty otherwise.
    const std::vector<PlanBatch>* batches = nullptr;
};

// The planning of a frame that both renderers share, the GPU one and the
// CPU one: which output boxes a frame changes (from the damage tracker), and
// within each box what the opaque items hide and which quads go out together.
// A renderer then only carries the plan out. A steady frame allocates nothing.
class FramePlanner {
public:
    struct DamageOptions {
        // Boxes near each other become one where that adds few pixels.
        bool join = false;
        // A box that shows the same items from an opaque cover up as in the
        // last frame planned is left out (the renderer keeps its picture).
        bool skipUnchanged = false;
    };

    DamageTracker& damage() { return damage_; }
    [[nodiscard]] const PixelBox& BoxOf(std::size_t i) const { return damage_.BoxOf(i); }
    // The next frame compares with no frame before it.
    void Forget() { hasLast_ = false; }

    // The output boxes `list` changes (empty when it equals the last frame);
    // `full` gives the whole output.
    const std::vector<PixelBox>& Damage(const DrawList& list, const OutputMapping& mapping, bool full,
                                        QuadCoverage& coverage, DamageOptions options);
    struct BoxOptions {
        // Items under an opaque item that covers their part of the box are
        // hidden; otherwise only those under an item covering all of it.
        bool hideCovered = true;
        // Quads of one texture go out together (needs hideCovered).
        bool batch = true;
    };
    // The box's plan: `inside` is the part of the box on the screen. The
    // coverage is asked about the box's items from the top down until one
    // covers it all. The result stays valid until the next call.
    BoxPlan PlanBox(const DrawList& list, const PixelBox& box, const PixelBox& inside, QuadCoverage& coverage,
                    BoxOptions options);

private:
    // The topmost of the items that paints all of `box` opaque, or none.
    [[nodiscard]] std::size_t TopCover(const std::vector<DrawItem>& items, const std::vector<std::uint32_t>& versions,
                                       const std::vector<PixelBox>& boxes, const PixelBox& box,
                                       QuadCoverage& coverage);
    // Whether the box shows the same now as in the last frame: the same
    // items, from an opaque one that covers it up.
    [[nodiscard]] bool ShowsSame(const DrawList& list, const PixelBox& box, QuadCoverage& coverage);
    void Batch(const DrawList& list, std::size_t bottom, bool bottomOpaque, QuadCoverage& coverage);

    DamageTracker damage_;
    std::vector<PixelBox> boxes_;
    // The list planned, each item's texture version and output box, and the
    // same of the list planned before it (valid with `hasLast_`).
    std::vector<std::uint32_t> versions_, lastVersions_;
    std::vector<PixelBox> itemBoxes_, lastBoxes_;
    std::vector<DrawItem> lastItems_;
    bool hasLast_ = false;
    // Scratch of one box's plan, kept for its capacity.
    std::vector<PlanLayer> layers_;
    std::vector<PixelBox> covers_;
    std::vector<PlanBatch> batches_;
};

}  // namespace eng
