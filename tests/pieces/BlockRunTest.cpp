// The block pools and the name counter belong to one engine's run: a later
// engine, or one beside it, never takes a block id the other pooled (an id of
// an earlier engine can name a live node of a later one).
#include <gtest/gtest.h>

#include <memory>

#include "TestFonts.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "pieces/Block.h"
#include "pieces/BlockArt.h"

namespace {

constexpr float kBlockSize = 0.72f;

struct PieceRig {
    std::unique_ptr<eng::Engine> engine = std::make_unique<eng::Engine>(vbtest::Fonts());
    Block* prefab = BlockArt::CreateBlockTemplate(*engine, kBlockSize);
    eng::Node* field = engine->CreateNode("GameField");

    // A block made and handed back to the pool, as a cleared piece leaves it.
    eng::NodeId PooledBlock() {
        Block* block = Block::Create(*prefab, field, kBlockSize);
        block->Deactivate();
        return block->nodeId();
    }
};

TEST(BlockRunTest, ALaterEngineStartsWithEmptyPoolsAndCountsNamesFromZero) {
    eng::NodeId pooled;
    {
        PieceRig first;
        static_cast<void>(first.PooledBlock());
        pooled = first.PooledBlock();
        ASSERT_EQ(Block::PoolsOf(*first.engine).blockPool.size(), 1u);
        ASSERT_EQ(Block::PoolsOf(*first.engine).id, 2);
    }
    PieceRig second;
    // The second engine's objects take the same slots: the first's id now
    // names a live node here.
    for (int i = 0; i < 256 && !second.engine->Find(pooled); ++i) second.engine->CreateNode("filler");
    ASSERT_NE(second.engine->Find(pooled), nullptr);
    EXPECT_TRUE(Block::RunPools().blockPool.empty());
    Block* made = Block::Create(*second.prefab, second.field, kBlockSize);
    EXPECT_EQ(made->node().Name(), "0");
    EXPECT_EQ(made->node().Parent(), second.field);
}

TEST(BlockRunTest, EnginesSideBySideKeepTheirOwnPools) {
    PieceRig left;
    PieceRig right;
    left.engine->MakeCurrent();
    const eng::NodeId leftPooled = left.PooledBlock();
    right.engine->MakeCurrent();
    EXPECT_TRUE(Block::PoolsOf(*right.engine).blockPool.empty());
    Block* made = Block::Create(*right.prefab, right.field, kBlockSize);
    EXPECT_EQ(&made->node().engine(), right.engine.get());
    EXPECT_EQ(made->node().Name(), "0");
    EXPECT_EQ(Block::PoolsOf(*left.engine).blockPool, (std::vector<eng::NodeId>{leftPooled}));
    // Each engine's own pool hands back its own block.
    left.engine->MakeCurrent();
    EXPECT_EQ(Block::Create(*left.prefab, left.field, kBlockSize)->nodeId(), leftPooled);
}

}  // namespace
