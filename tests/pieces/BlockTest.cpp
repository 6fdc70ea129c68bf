/*
 * Follows a block through its life: made by the factory, given a type, flashed, shattered, pooled
 * and used again. RunPools holds the ids of idle blocks and of played-out effects, plus the
 * counter that names blocks. Deactivate and PlayDestroyEffect put a block into its pool, and
 * Block::Create takes from the front of it, so a pointer to a retired block may later be a live
 * block elsewhere. The tests compare such pointers to tell reuse from a new object.
 */
#include <map>
#include <string>
#include <vector>

#include "PiecesFixture.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"

namespace {

// Children are found by name, so these helpers depend on the block template calling them "Sprite"
// and "Gloss".
eng::SpriteRenderer* Renderer(const Block& block, const char* child) {
    return block.node().FindChild(child)->GetComponent<eng::SpriteRenderer>();
}
float GlossAlpha(const Block& block) { return Renderer(block, "Gloss")->color.a; }

using BlockTest = PiecesTest;

TEST_F(BlockTest, PoolIsFirstInFirstOutAndHoldsABlockOnce) {
    Block* a = factory->CreateBlock(2, field, kBlockSize);
    Block* b = factory->CreateBlock(3, field, kBlockSize);
    // Position and scale are spoiled on purpose, so that the reset on reuse can be seen.
    a->node().localPosition = {3.f, -4.f};
    a->node().localScale = {0.2f, 0.2f};
    a->Deactivate();
    // The second call must not add the id again: with two entries, two later Creates would hand
    // out the same node.
    a->Deactivate();
    b->Deactivate();
    ASSERT_EQ(Block::RunPools().blockPool, (std::vector<eng::NodeId>{a->nodeId(), b->nodeId()}));
    EXPECT_FALSE(a->node().ActiveSelf());

    // Taken from the front, reset and moved under the new parent; its size stays.
    Block* again = Block::Create(*blockPrefab, holder, 0.5f);
    EXPECT_EQ(again, a);
    EXPECT_EQ(again->node().Parent(), holder);
    EXPECT_EQ(again->node().localPosition, (eng::Vec2{0.f, 0.f}));
    EXPECT_EQ(again->node().localScale, (eng::Vec2{1.f, 1.f}));
    EXPECT_TRUE(again->node().ActiveInHierarchy());
    EXPECT_FLOAT_EQ(again->blockSize, kBlockSize);
    EXPECT_EQ(Block::RunPools().blockPool, (std::vector<eng::NodeId>{b->nodeId()}));
}

TEST_F(BlockTest, ObjectsAreNamedByARunningCounter) {
    // Reuse uses up a number as well. If the counter stands at 0, the new block is "0" and the
    // same object comes back from the pool as "1".
    const int first = Block::RunPools().id;
    Block* a = factory->CreateBlock(1, field, kBlockSize);
    a->Deactivate();
    Block* again = factory->CreateBlock(1, field, kBlockSize);
    EXPECT_EQ(again->node().Name(), std::to_string(first + 1));
}

TEST_F(BlockTest, PoolEntriesWhoseObjectIsGoneAreSkipped) {
    Block* gone = factory->CreateBlock(1, field, kBlockSize);
    Block* kept = factory->CreateBlock(1, field, kBlockSize);
    gone->Deactivate();
    kept->Deactivate();
    // The destroyed block is at the front of the pool. After the frame its id names nothing, and
    // Create has to pass over it to reach the other one.
    gone->node().Destroy();
    Frames(1);
    EXPECT_EQ(Block::Create(*blockPrefab, field, kBlockSize), kept);
}

TEST_F(BlockTest, TypeSelectsItsSprite) {
    const auto& sprites = BlockArt::BlockSprites();
    ASSERT_EQ(static_cast<int>(sprites.size()), BlockArt::TYPE_COUNT);
    for (int type = 1; type <= BlockArt::TYPE_COUNT; ++type) {
        Block* block = factory->CreateBlock(type, field, kBlockSize);
        EXPECT_EQ(block->type(), type);
        // Types count from 1 and sprites from 0, so type 1 shows sprites[0].
        EXPECT_EQ(Renderer(*block, "Sprite")->sprite.texture, sprites[static_cast<std::size_t>(type - 1)].texture);
    }
}

TEST_F(BlockTest, DrawnTypesRangeOverOneToNWithTheEndsHalfAsLikely) {
    eng::Random::Seed(1234);
    const int n = BlockArt::TYPE_COUNT;
    const int draws = 120000;
    std::map<int, int> counts;
    for (int i = 0; i < draws; ++i) ++counts[blockPrefab->GetNextType()];
    // The map is sorted by type, so its first and last keys are the lowest and highest type drawn.
    ASSERT_EQ(counts.begin()->first, 1);
    ASSERT_EQ(counts.rbegin()->first, n);
    for (const auto& [type, count] : counts) {
        // Rounding an even draw between 1 and n gives these shares. With n = 5 the ends get 0.5 /
        // 4 = 0.125 each and the three inner types 0.25 each, which adds up to 1. At 120000 draws
        // the tolerance of 0.006 is well above the expected scatter.
        const double share = (type == 1 || type == n) ? 0.5 / (n - 1) : 1.0 / (n - 1);
        EXPECT_NEAR(count / static_cast<double>(draws), share, 0.006) << "type " << type;
    }
}

TEST_F(BlockTest, GlossTriggersAndTheFlashEndingInTheCallback) {
    Block* block = factory->CreateBlock(4, field, kBlockSize);
    EXPECT_FLOAT_EQ(GlossAlpha(*block), 0.f);  // every new block starts with the gloss invisible
    block->SetGlowObjectActive(true);
    EXPECT_FLOAT_EQ(GlossAlpha(*block), 1.f);
    block->SetGlowObjectActive(false);
    EXPECT_FLOAT_EQ(GlossAlpha(*block), 0.f);

    int calls = 0;
    block->PlayGlowEffect([&calls] { ++calls; });
    Seconds(BlockArt::GLOSS_FLASH_SECONDS * 0.5f);
    EXPECT_EQ(calls, 0);
    EXPECT_GT(GlossAlpha(*block), 0.5f);  // mid-flash
    // The extra 0.1 s makes sure the flash has ended even if the frames do not add up exactly to
    // its length.
    Seconds(BlockArt::GLOSS_FLASH_SECONDS * 0.5f + 0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(GlossAlpha(*block), 0.f, 1e-4f);
    Seconds(0.5f);
    EXPECT_EQ(calls, 1);  // a flash ends once
    // Completion is called by hand here and runs the callback again, so whatever a callback
    // captures must outlive the flash itself.
    block->OnGlowEffectCompleted();
    EXPECT_EQ(calls, 2);  // the stored callback is kept
}

TEST_F(BlockTest, DestroyEffectFreesTheCellAtOnceAndPlaysOnAfterTheBlockIsReused) {
    Block* block = factory->CreateBlock(5, field, kBlockSize);
    block->node().localPosition = {kBlockSize * 3, -kBlockSize * 7};
    const eng::TextureId shown = Renderer(*block, "Sprite")->sprite.texture;
    const std::size_t childrenBefore = field->ChildCount();

    block->PlayDestroyEffect();
    EXPECT_FALSE(block->node().ActiveSelf());
    EXPECT_EQ(Block::RunPools().blockPool, (std::vector<eng::NodeId>{block->nodeId()}));
    // One child more, not the same number: the retired block stays under the field, switched off,
    // beside its effect.
    ASSERT_EQ(field->ChildCount(), childrenBefore + 1);
    eng::Node* effect = field->Child(field->ChildCount() - 1);
    const eng::NodeId effectId = effect->Id();
    // The block sits at cell (3, -7) by its corner, while the effect turns and shrinks about the
    // cell's centre, half a cell right and down at (3.5, -7.5).
    EXPECT_NEAR(effect->WorldPosition().x, kBlockSize * 3.5f, 1e-5f);
    EXPECT_NEAR(effect->WorldPosition().y, -kBlockSize * 7.5f, 1e-5f);
    EXPECT_EQ(effect->GetComponentInChildren<eng::SpriteRenderer>()->sprite.texture, shown);

    // The block goes straight into a new piece; the effect is not disturbed.
    Tetromino* piece = factory->CreateTetrominoById(3, kBlockSize, holder, 2);
    // The same pointer proves that the pooled block was taken, with its effect still playing.
    EXPECT_EQ(piece->GetBlocks().front(), block);
    Seconds(0.2f);
    ASSERT_NE(engine.Find(effectId), nullptr);
    EXPECT_NEAR(effect->localRotation, 22.5f, 1.5f);
    // Half the size is gone after 0.2 s; the further 0.25 s below is enough for the effect to
    // finish.
    EXPECT_NEAR(effect->localScale.x, 0.5f, 0.05f);
    Seconds(0.25f);
    // Played out: switched off, out of the field, kept for the next cleared block.
    ASSERT_NE(engine.Find(effectId), nullptr);
    EXPECT_FALSE(effect->ActiveInHierarchy());
    EXPECT_EQ(effect->Parent(), nullptr);
    EXPECT_EQ(Block::RunPools().effectPool, (std::vector<eng::NodeId>{effectId}));

    // The next one reuses it, placed, upright and full size, last in the field as a new copy would be.
    Block* other = factory->CreateBlock(2, field, kBlockSize);
    // Another cell and another type than the first time, so a position or picture left over from
    // the first run would show.
    other->node().localPosition = {kBlockSize * 1, -kBlockSize * 2};
    other->PlayDestroyEffect();
    EXPECT_TRUE(Block::RunPools().effectPool.empty());
    EXPECT_EQ(field->Child(field->ChildCount() - 1), effect);
    EXPECT_TRUE(effect->ActiveInHierarchy());
    EXPECT_NEAR(effect->WorldPosition().x, kBlockSize * 1.5f, 1e-5f);
    EXPECT_NEAR(effect->WorldPosition().y, -kBlockSize * 2.5f, 1e-5f);
    // No frame has passed since the effect restarted, so the reset values can be compared exactly.
    EXPECT_EQ(effect->localRotation, 0.f);
    EXPECT_EQ(effect->localScale, (eng::Vec2{1.f, 1.f}));
    EXPECT_EQ(effect->GetComponentInChildren<eng::SpriteRenderer>()->sprite.texture,
              Renderer(*other, "Sprite")->sprite.texture);
}

}  // namespace
