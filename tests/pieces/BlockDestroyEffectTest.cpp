/*
 * Plays one shatter effect through at 120 steps a second and checks it right after Play, partway
 * through and at its end. The effect is a clone of the shatter template with four CrackBlock
 * pieces, which must belong to the clone and vanish with it.
 */
#include "TestFonts.h"
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "pieces/BlockArt.h"
#include "pieces/BlockDestroyEffect.h"
#include "pieces/CrackBlock.h"
#include "pieces/ShatterArt.h"

namespace {
constexpr float kDt = 1.f / 120.f;

TEST(BlockDestroyEffectTest, FourPiecesFallSpinLightUpShrinkAndTheEffectGoesAfterHalfASecond) {
    eng::Engine engine{vbtest::Fonts()};
    eng::Random::Seed(4);
    const eng::Node* prefab = ShatterArt::CreateShatterTemplate(engine, 0.72f);
    eng::Node* effect = engine.Instantiate(*prefab, nullptr, {1.f, 2.f});
    auto* shatter = effect->GetComponent<BlockDestroyEffect>();
    ASSERT_EQ(shatter->blocks.size(), 4u);
    // Ids are kept instead of pointers because the last check asks for the pieces after they are
    // gone.
    std::vector<eng::NodeId> pieces;
    std::vector<float> startY;
    for (const auto& ref : shatter->blocks) {
        ASSERT_TRUE(ref) << "the clone's pieces are its own";
        EXPECT_TRUE(ref->node().IsDescendantOf(effect));
        pieces.push_back(ref->node().Id());
        startY.push_back(ref->node().localPosition.y);
    }
    const eng::Sprite& picture = BlockArt::BlockSprites()[2];
    shatter->Play(picture);
    const double played = engine.clock().time;
    for (const auto& ref : shatter->blocks) {
        const eng::Sprite& shown = ref->spriteRenderer->sprite;
        EXPECT_EQ(shown.texture, picture.texture) << "every piece shows its part of the block";
        EXPECT_EQ(shown.rect.w * 2, picture.rect.w);
        EXPECT_TRUE(ref->gloss->ActiveSelf());
    }

    const eng::NodeId id = effect->Id();
    // After about 0.24 s the first piece is between 0.14 and 0.24 s into its 0.3 s run, whatever
    // its start, so it has neither waited too long nor finished.
    for (double t = 0.0; t < 0.24; t += kDt) engine.Step(kDt);
    // The first piece starts within 0.1 s and runs 0.3 s: it is on its way.
    const CrackBlock& first = *shatter->blocks[0];
    EXPECT_LT(first.node().localPosition.y, startY[0]);
    EXPECT_LT(first.node().localScale.x, 1.f);
    EXPECT_GT(first.gloss->GetComponent<eng::SpriteRenderer>()->color.a, 0.f) << "the gloss lights up";

    while (engine.Find(id) && engine.clock().time < 2.0) engine.Step(kDt);
    // The end is noticed only at whole steps, hence a tolerance of two steps, about 0.017 s.
    EXPECT_NEAR(engine.clock().time - played, 0.5, 2 * kDt);
    for (eng::NodeId piece : pieces) EXPECT_EQ(engine.Find(piece), nullptr);
}

}  // namespace
