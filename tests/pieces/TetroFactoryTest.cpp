/*
 * Drives TetroFactory through drawing kinds, building pieces, blocks and trail blocks, and giving
 * them back to be used again. The fixture has already run one frame, so the factory is past its
 * first-frame work when a test body starts. The piece and trail pools are fields of the factory,
 * while the block pool is reached through Block::RunPools(), so a second factory in the same test
 * works on the same blocks. Comparing pointers, node ids, parents and active flags tells a reused
 * object from a new one.
 */
#include <algorithm>
#include <map>
#include <vector>

#include "PiecesFixture.h"
#include "engine/render/Camera.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "pieces/QueueHolder.h"

namespace {

using TetroFactoryTest = PiecesTest;

// Flattens row by row, so that a matrix compares with a plain list: in a 3 by 3 matrix the cell
// (1, 0) lands at index 3.
std::vector<int> CellsOf(const IntMatrix& m) {
    std::vector<int> out;
    for (int r = 0; r < m.Rows(); ++r)
        for (int c = 0; c < m.Cols(); ++c) out.push_back(m(r, c));
    return out;
}

TEST_F(TetroFactoryTest, KindsComeOneTwoTwoTwoTwoTwoOne) {
    eng::Random::Seed(99);
    const int draws = 120000;
    std::map<int, int> counts;
    for (int i = 0; i < draws; ++i) ++counts[TetroFactory::GetNextTetrominoId()];
    // The loop below visits just the kinds that were drawn, so one that never came up has to be
    // caught here.
    ASSERT_EQ(counts.size(), 7u);
    // The first and last kind have half the weight of the other five: 2/12 + 5/6 = 1. With 120000
    // draws the standard deviation of a share of 1/6 is about 0.0011, so the tolerance of 0.006
    // leaves more than five of them.
    const double expected[7] = {1 / 12.0, 1 / 6.0, 1 / 6.0, 1 / 6.0, 1 / 6.0, 1 / 6.0, 1 / 12.0};
    for (const auto& [kind, count] : counts)
        EXPECT_NEAR(count / static_cast<double>(draws), expected[kind], 0.006) << "kind " << kind;
}

TEST_F(TetroFactoryTest, ANewPieceLaysItsFourBlocksOnItsCellsInOneType) {
    eng::Random::Seed(5);
    for (int i = 0; i < 20; ++i) {
        Tetromino* piece = factory->CreateTetromino(kBlockSize, holder);
        EXPECT_EQ(piece->node().Parent(), holder);
        EXPECT_EQ(piece->node().localScale, (eng::Vec2{1.f, 1.f}));
        ASSERT_EQ(piece->GetBlocks().size(), 4u);
        std::size_t k = 0;
        const IntMatrix& m = piece->GetMatrix();
        for (int r = 0; r < m.Rows(); ++r)
            for (int c = 0; c < m.Cols(); ++c) {
                if (m(r, c) == 0) continue;
                EXPECT_EQ(m(r, c), piece->BlockType());
                // k moves on at filled cells alone, so this also fixes the order of GetBlocks():
                // row by row, left to right.
                const Block* block = piece->GetBlocks()[k++];
                EXPECT_EQ(block->type(), piece->BlockType());
                EXPECT_EQ(block->node().Parent(), &piece->node());
                // Rows count downwards while y grows upwards, hence the minus: the cell in row 1,
                // column 2 sits at (1.44, -0.72).
                EXPECT_EQ(block->node().localPosition, (eng::Vec2{kBlockSize * c, -kBlockSize * r}));
            }
        // Giving the piece back lets the following rounds run the same checks on a piece and
        // blocks taken from the pools.
        factory->ReleaseTetromino(piece);
    }
}

TEST_F(TetroFactoryTest, RebuildingFromStoredNumbersDrawsNothingAtRandom) {
    eng::Random::Seed(42);
    // The first value after the seed serves as a probe. The generator is seeded again, and if
    // building the piece or the block drew a number, the next value would be the second of the
    // sequence and differ.
    const float firstDraw = eng::Random::Value();
    eng::Random::Seed(42);
    Tetromino* piece = factory->CreateTetrominoById(5, kBlockSize, holder, 6);
    Block* block = factory->CreateBlock(3, field, kBlockSize);
    EXPECT_EQ(eng::Random::Value(), firstDraw);
    EXPECT_EQ(piece->Id(), 5);
    EXPECT_EQ(piece->BlockType(), 6);
    EXPECT_EQ(block->type(), 3);
    for (const Block* b : piece->GetBlocks()) EXPECT_EQ(b->type(), 6);
}

TEST_F(TetroFactoryTest, TwoPiecesOfOneKindKeepTheirOwnBlockTypes) {
    Tetromino* first = factory->CreateTetrominoById(3, kBlockSize, holder, 2);
    Tetromino* second = factory->CreateTetrominoById(3, kBlockSize, holder, 6);
    // Read after the second piece exists: if both shared one matrix per kind, the 2s would have
    // become 6s by now.
    const std::vector<int> firstCells = CellsOf(first->GetMatrix());
    EXPECT_EQ(firstCells, (std::vector<int>{0, 0, 0, 2, 2, 2, 0, 2, 0}));
    EXPECT_EQ(CellsOf(second->GetMatrix()), (std::vector<int>{0, 0, 0, 6, 6, 6, 0, 6, 0}));
    // The shape table itself is never written.
    EXPECT_EQ(CellsOf(factory->tetroData[3].getMatrix()), (std::vector<int>{0, 0, 0, 1, 1, 1, 0, 1, 0}));
}

TEST_F(TetroFactoryTest, PiecePoolIsFirstInFirstOutAndHoldsAPieceOnce) {
    Tetromino* a = factory->CreateTetrominoById(0, kBlockSize, holder, 1);
    Tetromino* b = factory->CreateTetrominoById(1, kBlockSize, holder, 1);
    a->node().localPosition = {2.f, -3.f};
    // Copied before the release, so the check below does not depend on what the piece still lists
    // once it is pooled.
    const std::vector<Block*> blocksOfA = a->GetBlocks();
    factory->ReleaseTetromino(a);
    factory->ReleaseTetromino(a);
    factory->ReleaseTetromino(b);
    EXPECT_EQ(factory->tetrominoPool, (std::vector<eng::NodeId>{a->nodeId(), b->nodeId()}));
    EXPECT_EQ(a->node().localPosition, (eng::Vec2{0.f, 0.f}));
    for (const Block* block : blocksOfA) EXPECT_FALSE(block->node().ActiveSelf());

    // a went back first and so comes out first, now under the parent of the new request and not
    // its old one.
    EXPECT_EQ(factory->CreateTetrominoById(2, kBlockSize, field, 3), a);
    EXPECT_EQ(a->node().Parent(), field);
    EXPECT_EQ(factory->CreateTetrominoById(2, kBlockSize, holder, 3), b);
    EXPECT_TRUE(factory->tetrominoPool.empty());
    // No object is in the block pool twice either, however often it went back.
    std::vector<eng::NodeId> pool = Block::RunPools().blockPool;
    // Sorting by index puts equal ids side by side, the one arrangement in which adjacent_find
    // notices a repeat.
    std::sort(pool.begin(), pool.end(), [](auto x, auto y) { return x.index < y.index; });
    EXPECT_EQ(std::adjacent_find(pool.begin(), pool.end()), pool.end());
}

TEST_F(TetroFactoryTest, ReleasingAPieceAgainLeavesBlocksThatOthersTookAlone) {
    Tetromino* a = factory->CreateTetrominoById(6, kBlockSize, holder, 1);
    factory->ReleaseTetromino(a);
    Tetromino* other = factory->CreateTetrominoById(6, kBlockSize, field, 4);  // takes a's blocks from the pool
    // The four blocks now belong to other. Were they switched off through a's former list, a piece
    // in play would lose its blocks.
    factory->ReleaseTetromino(a);
    for (const Block* block : other->GetBlocks()) EXPECT_TRUE(block->node().ActiveInHierarchy());
}

TEST_F(TetroFactoryTest, QueueAndActiveLooks) {
    Tetromino* piece = factory->CreateTetrominoById(4, kBlockSize, holder, 3);
    piece->SetQueueState();
    for (const Block* block : piece->GetBlocks()) {
        EXPECT_FALSE(block->spriteObject->ActiveSelf());
        EXPECT_FLOAT_EQ(block->node().FindChild("Gloss")->GetComponent<eng::SpriteRenderer>()->color.a, 1.f);
    }
    // A preview scale is set by hand so that the return to full size in SetActiveState shows.
    piece->node().localScale = {0.6f, 0.6f};
    piece->SetActiveState();
    EXPECT_EQ(piece->node().localScale, (eng::Vec2{1.f, 1.f}));
    for (const Block* block : piece->GetBlocks()) {
        EXPECT_TRUE(block->spriteObject->ActiveSelf());
        EXPECT_FLOAT_EQ(block->node().FindChild("Gloss")->GetComponent<eng::SpriteRenderer>()->color.a, 0.f);
    }
}

TEST_F(TetroFactoryTest, RecycledTrailBlockComesBackAtTheTemplateAlphaUnderItsOldParent) {
    const float templateAlpha =
        factory->trailBlockPrefab->GetComponentInChildren<eng::SpriteRenderer>()->color.a;
    eng::Node* trail = factory->CreateTrailBlock(field);
    auto* renderer = trail->GetComponentInChildren<eng::SpriteRenderer>();
    EXPECT_FLOAT_EQ(renderer->color.a, templateAlpha);
    // Without this change the alpha check after reuse would pass even if nothing restored the
    // colour.
    renderer->color = renderer->color.WithAlpha(0.02f);  // most of a fade
    factory->ReleaseTrailBlock(trail);
    factory->ReleaseTrailBlock(trail);
    EXPECT_EQ(factory->trailPool.size(), 1u);
    EXPECT_FALSE(trail->ActiveSelf());

    // A pooled trail node keeps its place in the tree: the request names holder, yet the node
    // stays under field.
    EXPECT_EQ(factory->CreateTrailBlock(holder), trail);
    EXPECT_TRUE(trail->ActiveSelf());
    EXPECT_EQ(trail->Parent(), field);
    EXPECT_FLOAT_EQ(renderer->color.a, templateAlpha);
}

TEST_F(TetroFactoryTest, FirstFrameEmptiesTheBlockPoolAndClearPoolsDestroysWhatIsPooled) {
    Block::RunPools().blockPool.push_back(eng::NodeId{12345, 1});  // left over from an earlier scene
    auto* late = engine.CreateNode("Factory2")->AddComponent<TetroFactory>();
    late->blockPrefab = blockPrefab;
    late->tetrominoPrefab = factory->tetrominoPrefab;
    late->trailBlockPrefab = factory->trailBlockPrefab;
    // This frame is the first one for late but not for the fixture's factory, so it is late that
    // empties the shared block pool.
    Frames(1);
    EXPECT_TRUE(Block::RunPools().blockPool.empty());

    Tetromino* piece = late->CreateTetrominoById(5, kBlockSize, holder, 2);
    Block* loose = late->CreateBlock(1, field, kBlockSize);
    eng::Node* trail = late->CreateTrailBlock(field);
    // Stays in use and is not given back, so ClearPools must leave it alone.
    Block* inUse = late->CreateBlock(2, field, kBlockSize);
    // Ids are kept because the pointers may not be followed once the objects are destroyed, while
    // Find answers null for an id that is gone.
    const std::vector<eng::NodeId> gone{piece->nodeId(), loose->nodeId(), trail->Id(),
                                        piece->GetBlocks().front()->nodeId()};
    late->ReleaseTetromino(piece);
    loose->Deactivate();
    late->ReleaseTrailBlock(trail);
    late->ClearPools();
    Frames(1);
    for (eng::NodeId id : gone) EXPECT_EQ(engine.Find(id), nullptr);
    EXPECT_NE(engine.Find(inUse->nodeId()), nullptr);
    EXPECT_TRUE(late->tetrominoPool.empty());
    EXPECT_TRUE(late->trailPool.empty());
    EXPECT_TRUE(Block::RunPools().blockPool.empty());
}

TEST_F(TetroFactoryTest, QueueHolderSitsAtTheTopLeftCornerPlusItsOffset) {
    auto* queue = engine.CreateNode("Queue")->AddComponent<QueueHolder>();
    queue->topLeftScreenOffset = {1.5f, -2.f};
    Frames(1);
    // Viewport y runs upwards, so (0, 1) is the top left corner and the offset's -2 moves the
    // holder down into view.
    const eng::Vec2 corner = engine.camera().ViewportToWorldPoint({0.f, 1.f});
    EXPECT_NEAR(queue->node().WorldPosition().x, corner.x + 1.5f, 1e-5f);
    EXPECT_NEAR(queue->node().WorldPosition().y, corner.y - 2.f, 1e-5f);
}

}  // namespace
