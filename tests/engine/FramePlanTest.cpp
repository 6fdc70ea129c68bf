#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/FramePlan.h"
#include "engine/render/TextureRegistry.h"
#include "TestFonts.h"

namespace {
// An unrotated quad of `texture` over the logical rectangle x, y, w, h.
eng::DrawItem Quad(eng::TextureId texture, float x, float y, float w, float h) {
    eng::DrawItem item;
    item.texture = texture;
    const eng::Vec2 corners[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    for (int i = 0; i < 4; ++i) item.corners[i] = corners[i];
    return item;
}

// A renderer whose quads cover their whole-pixel boxes, opaque for the
// items named, on an output the size of the logical screen.
class FakeCoverage final : public eng::QuadCoverage {
public:
    explicit FakeCoverage(std::set<std::size_t> opaque) : opaque_(std::move(opaque)) {}
    eng::PixelBox CoveredPixels(const eng::DrawItem& item, std::size_t) override {
        const auto at = [](float v) { return static_cast<int>(v); };
        return {at(item.corners[0].x), at(item.corners[0].y), at(item.corners[1].x - item.corners[0].x),
                at(item.corners[3].y - item.corners[0].y)};
    }
    bool PaintsOpaque(const eng::DrawItem&, std::uint32_t, std::size_t index, const eng::PixelBox&) override {
        return opaque_.contains(index);
    }

private:
    std::set<std::size_t> opaque_;
};

struct BoxCase {
    const char* name;
    eng::PixelBox box;
    std::set<std::size_t> opaque;
    eng::FramePlanner::BoxOptions options;
    std::size_t bottom;
    bool clear;
    std::set<std::size_t> hidden;  // layers from `bottom` up that are left out
};
}  // namespace

// Four quads: 0 a square of 100 at the origin, 1 a small square inside its
// left half, 2 that left half, 3 a strip across the top.
// Textures belong to an engine, so each case has its own.
using FramePlanTest = vbtest::EngineTest;

TEST_F(FramePlanTest, OpaqueQuadsHideWhatLiesUnderThem) {
    const eng::TextureId white = eng::TextureRegistry::Instance().White();
    eng::DrawList list;
    list.items = {Quad(white, 0, 0, 100, 100), Quad(white, 10, 20, 20, 20), Quad(white, 0, 0, 50, 100),
                  Quad(white, 0, 0, 100, 10)};
    const eng::OutputMapping mapping = eng::OutputMapping::Fit(1080, 1920);
    const eng::PixelBox all{0, 0, 100, 100}, left{0, 0, 50, 100};
    const BoxCase cases[] = {
        {"nothing opaque: all drawn over the clear colour", all, {}, {}, 0, true, {}},
        {"the bottom quad covers all: no clear colour", all, {0}, {}, 0, false, {}},
        {"the half hides the square under it", all, {2}, {}, 0, true, {1}},
        {"the half and the bottom quad", all, {0, 2}, {}, 0, false, {1}},
        {"an opaque square hides nothing above it", all, {1}, {}, 0, true, {}},
        {"in the left half the half is the bottom", left, {2}, {}, 2, false, {}},
        {"without hiding only a full cover counts", all, {0, 2}, {.hideCovered = false, .batch = false}, 0, false, {}},
    };
    for (const BoxCase& c : cases) {
        FakeCoverage coverage(c.opaque);
        eng::FramePlanner planner;
        (void)planner.Damage(list, mapping, true, coverage, {});
        const eng::BoxPlan plan = planner.PlanBox(list, c.box, c.box, coverage, c.options);
        EXPECT_EQ(plan.bottom, c.bottom) << c.name;
        EXPECT_EQ(plan.clear, c.clear) << c.name;
        ASSERT_EQ(plan.layers->size(), 4u) << c.name;
        for (std::size_t k = plan.bottom; k < plan.layers->size(); ++k)
            EXPECT_EQ((*plan.layers)[k].batch < 0, c.hidden.contains(k)) << c.name << ", layer " << k;
    }
}

// Quads of one texture join the last call of that texture unless a call after
// it overlaps them; the opaque bottom quad goes out alone.
TEST_F(FramePlanTest, QuadsOfOneTextureGoOutTogetherUnlessSomethingBetweenOverlapsThem) {
    const eng::TextureId a = 101, b = 202;
    eng::DrawList list;
    list.items = {Quad(a, 0, 0, 100, 100),  // opaque bottom: alone, no blending
                  Quad(a, 0, 0, 10, 10),   Quad(b, 50, 50, 10, 10),
                  Quad(a, 80, 0, 10, 10),  // b lies elsewhere: joins the second quad's call
                  Quad(b, 0, 0, 20, 20),   Quad(a, 5, 5, 10, 10)};  // b over it between: a new call
    const eng::OutputMapping mapping = eng::OutputMapping::Fit(1080, 1920);
    const eng::PixelBox box{0, 0, 100, 100};
    FakeCoverage coverage({0});
    eng::FramePlanner planner;
    (void)planner.Damage(list, mapping, true, coverage, {});
    const eng::BoxPlan plan = planner.PlanBox(list, box, box, coverage, {});
    std::vector<int> batchOf;
    for (const eng::PlanLayer& layer : *plan.layers) batchOf.push_back(layer.batch);
    EXPECT_EQ(batchOf, (std::vector<int>{0, 1, 2, 1, 2, 3}));
    ASSERT_EQ(plan.batches->size(), 4u);
    EXPECT_TRUE((*plan.batches)[0].opaque);
    EXPECT_FALSE((*plan.batches)[1].opaque);
    EXPECT_EQ((*plan.batches)[3].texture, a);
}
