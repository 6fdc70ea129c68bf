/*
 * Checks which parts of the screen are reported as changed between two draw lists. The tracker
 * compares each list with the one given to it before, so every check first feeds a list whose
 * result is dropped and then a second one that differs. The first test looks at the shape of the
 * boxes on a tile grid, the second at how a replaceable key function decides whether an item has
 * changed.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "TestFonts.h"
#include "engine/render/DamageTracker.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextureRegistry.h"

namespace {
// An unrotated quad over the logical rectangle x, y, w, h.
eng::DrawItem Box(float x, float y, float w, float h) {
    eng::DrawItem item;
    item.texture = eng::TextureRegistry::Instance().White();
    const eng::Vec2 corners[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    for (int i = 0; i < 4; ++i) item.corners[i] = corners[i];
    return item;
}

eng::DrawList ListOf(std::vector<eng::DrawItem> items) {
    eng::DrawList list;
    list.items = std::move(items);
    return list;
}

// Right and bottom edges are outside a box, so boxes that touch do not both cover a pixel.
bool Covers(const std::vector<eng::PixelBox>& boxes, int x, int y) {
    for (const eng::PixelBox& b : boxes)
        if (x >= b.x && x < b.Right() && y >= b.y && y < b.Bottom()) return true;
    return false;
}
}  // namespace

class DamageTrackerTest : public vbtest::EngineTest {};

TEST_F(DamageTrackerTest, OnATileGridTheBoxesAreTheChangedTilesWithoutOverlap) {
    // The pixels checked below are the quads' own logical numbers, so this output size has to map
    // one to one.
    const eng::OutputMapping mapping = eng::OutputMapping::Fit(1080, 1920);
    eng::DamageTracker tracker;
    tracker.SetTileSize(16);
    const auto still = Box(600, 600, 300, 300);
    (void)tracker.Find(ListOf({still, Box(100, 100, 10, 10), Box(100, 1000, 10, 400)}), mapping);
    // Two small quads far apart move a little; a tall one stays.
    const std::vector<eng::PixelBox> dirty =
        tracker.Find(ListOf({still, Box(103, 100, 10, 10), Box(900, 1500, 10, 10)}), mapping);

    ASSERT_FALSE(dirty.empty());
    std::size_t area = 0;
    for (std::size_t i = 0; i < dirty.size(); ++i) {
        const eng::PixelBox& b = dirty[i];
        area += static_cast<std::size_t>(b.w) * static_cast<std::size_t>(b.h);
        EXPECT_EQ(b.x % 16, 0);
        EXPECT_EQ(b.y % 16, 0);
        for (std::size_t k = i + 1; k < dirty.size(); ++k)
            EXPECT_TRUE(eng::Intersect(b, dirty[k]).IsEmpty()) << "boxes " << i << " and " << k << " overlap";
    }
    // Old and new places both need redrawing: 100, 100 is where the small quad was, and 112, 109
    // is the last pixel of where it went (103 + 10 - 1). The tall quad is probed at both ends,
    // 1000 and 1399.
    for (const auto& [x, y] : {std::pair{100, 100}, {112, 109}, {105, 1000}, {105, 1399}, {905, 1505}})
        EXPECT_TRUE(Covers(dirty, x, y)) << x << ", " << y;
    EXPECT_FALSE(Covers(dirty, 700, 700)) << "the quad that stayed";
    EXPECT_FALSE(Covers(dirty, 500, 100)) << "between the two that moved";
    // The tall quad that went away is one column of tiles, joined into one box.
    EXPECT_LT(area, 16u * 16u * 40u);
    // By their bounds the changes take 26 tiles for the tall quad (rows 62 to 87) and 2 for each
    // small one, 30 in all and below the 40 allowed. Unjoined tiles would give far more than four
    // boxes.
    EXPECT_LE(dirty.size(), 4u);
}

TEST_F(DamageTrackerTest, TheItemKeyDecidesWhatCountsAsAChange) {
    const eng::OutputMapping mapping = eng::OutputMapping::Fit(540, 960);
    eng::DamageTracker tracker;
    // A key that only sees the texture: moves are no change.
    tracker.SetItemKey([](const eng::DrawItem& item, std::uint32_t, const eng::OutputMapping&) {
        // Leaves the corners out, so the quad's move from 100 to 300 gives the same key and
        // nothing is reported.
        return static_cast<std::uint64_t>(item.texture);
    });
    (void)tracker.Find(ListOf({Box(100, 100, 50, 50)}), mapping);
    EXPECT_TRUE(tracker.Find(ListOf({Box(300, 100, 50, 50)}), mapping).empty());
    // The exact key, the default: any move is.
    tracker.SetItemKey(&eng::DamageTracker::ExactKey);
    (void)tracker.Find(ListOf({Box(100, 100, 50, 50)}), mapping);
    // The list was fed once more after the key was replaced, so both sides of this comparison come
    // from the exact key. A tenth of a unit is then enough.
    EXPECT_FALSE(tracker.Find(ListOf({Box(100.1f, 100, 50, 50)}), mapping).empty());
}
