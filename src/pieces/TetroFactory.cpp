/*
 * Hands out pieces, blocks and trail blocks, taking pieces and trail blocks from its own pools
 * before it instantiates a template. A released piece drops its blocks and waits as an empty node;
 * the next request fills it again through Initialize, whatever its former kind. Blocks and destroy
 * effects live in pools kept per engine by Block, which this factory empties and stocks in Start
 * and destroys in ClearPools.
 */
#include "pieces/TetroFactory.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "pieces/Block.h"
#include "pieces/Tetromino.h"

namespace {

// The first pooled object that still lives, removed from the pool; entries
// whose object is gone are dropped on the way.
eng::Node* TakeFirstLive(std::vector<eng::NodeId>& pool, eng::Engine& engine) {
    // The handle leaves the pool before it is looked up, so a dead entry is never met twice and
    // the loop ends on an empty pool.
    while (!pool.empty()) {
        const eng::NodeId handle = pool.front();
        pool.erase(pool.begin());
        eng::Node* node = engine.Find(handle);
        if (node && !node->IsDestroyed()) return node;
    }
    return nullptr;
}

// A handle stored twice would give the same object to two users.
void AppendOnce(std::vector<eng::NodeId>& pool, eng::NodeId handle) {
    if (std::find(pool.begin(), pool.end(), handle) == pool.end()) pool.push_back(handle);
}

bool Contains(const std::vector<eng::NodeId>& pool, eng::NodeId handle) {
    return std::find(pool.begin(), pool.end(), handle) != pool.end();
}

eng::Node* Live(eng::Engine& engine, eng::NodeId handle) {
    eng::Node* node = engine.Find(handle);
    return node && !node->IsDestroyed() ? node : nullptr;
}

}  // namespace

// Row 0 is the top of the piece. A pattern of {1, -1} swings between two orientations, {1} turns
// clockwise each time and is back at the spawn shape after four turns, and {0} leaves the square
// as it is.
std::array<TetroData, TetroFactory::KIND_COUNT> TetroFactory::ShapeTable() {
    return {
        TetroData{IntMatrix{{0, 0, 0}, {1, 1, 0}, {0, 1, 1}}, {1, -1}},                          // Z
        TetroData{IntMatrix{{0, 0, 0}, {0, 1, 1}, {1, 1, 0}}, {1, -1}},                          // S
        TetroData{IntMatrix{{0, 0, 0}, {1, 1, 1}, {0, 0, 1}}, {1}},                              // J
        TetroData{IntMatrix{{0, 0, 0}, {1, 1, 1}, {0, 1, 0}}, {1}},                              // T
        TetroData{IntMatrix{{0, 0, 0}, {1, 1, 1}, {1, 0, 0}}, {1}},                              // L
        TetroData{IntMatrix{{0, 0, 0, 0}, {0, 0, 0, 0}, {1, 1, 1, 1}, {0, 0, 0, 0}}, {1, -1}},  // I
        TetroData{IntMatrix{{1, 1}, {1, 1}}, {0}},                                              // O
    };
}

Tetromino* TetroFactory::CreateTetromino(float blockSize, eng::Node* parent) {
    Tetromino* piece = GetTetrominoInstance(parent);
    const int kind = GetNextTetrominoId();
    // The type -1 makes the piece draw its own block type while it creates its blocks.
    piece->Initialize(kind, tetroData[static_cast<std::size_t>(kind)], blockSize, -1);
    // A recycled piece still hangs under its former parent, and its scale may be left from earlier
    // use, so both are set here for new and recycled pieces alike.
    piece->node().SetParent(parent);
    piece->node().localScale = {1.f, 1.f};
    return piece;
}

Tetromino* TetroFactory::CreateTetrominoById(int id, float blockSize, eng::Node* parent, int blockType) {
    // A stored kind outside the table (a damaged save) must not index past it.
    id = std::clamp(id, 0, KIND_COUNT - 1);
    Tetromino* piece = GetTetrominoInstance(parent);
    piece->Initialize(id, tetroData[static_cast<std::size_t>(id)], blockSize, blockType);
    piece->node().SetParent(parent);
    piece->node().localScale = {1.f, 1.f};
    return piece;
}

Tetromino* TetroFactory::GetTetrominoInstance(eng::Node* parent) {
    eng::Engine& engine = node().engine();
    // A live pooled object without a Tetromino component is dropped and the search goes on; a new
    // piece is made only when the pool runs out.
    while (eng::Node* pooled = TakeFirstLive(tetrominoPool, engine)) {
        if (auto* piece = pooled->GetComponent<Tetromino>()) {
            // A restored preview piece may have been hidden when it was released.
            pooled->SetActive(true);
            return piece;
        }
    }
    return engine.Instantiate(tetrominoPrefab->node(), parent)->GetComponent<Tetromino>();
}

int TetroFactory::GetNextBlockType() const { return blockPrefab->GetNextType(); }

// Scales the random value to 0..6 and rounds. An inner kind covers a full unit of that range and
// an end kind only half: 0.05 gives 0.3 and so kind 0, 0.25 gives 1.5 and so kind 2, 0.95 gives
// 5.7 and so kind 6.
int TetroFactory::GetNextTetrominoId() {
    const float r = eng::Random::Value();
    // nearbyint under the default rounding mode rounds halves to even.
    return static_cast<int>(std::nearbyint(r * static_cast<float>(KIND_COUNT - 1)));
}

Block* TetroFactory::CreateBlock(int blockType, eng::Node* parent, float blockSize) {
    Block* block = Block::Create(*blockPrefab, parent, blockSize);
    block->Initialize(blockType);
    return block;
}

// Null is ignored, and a second release changes nothing in the pool. The piece's node is not
// deactivated here; only its blocks are.
void TetroFactory::ReleaseTetromino(Tetromino* tetromino) {
    if (!tetromino) return;
    tetromino->Clear();
    AppendOnce(tetrominoPool, tetromino->nodeId());
}

eng::Node* TetroFactory::CreateTrailBlock(eng::Node* parent) {
    eng::Engine& engine = node().engine();
    if (eng::Node* pooled = TakeFirstLive(trailPool, engine)) {
        pooled->SetActive(true);
        // The alpha has faded during the block's last use, so it is put back to the value recorded
        // below; the other colour channels stay as they are.
        if (auto* renderer = pooled->GetComponentInChildren<eng::SpriteRenderer>())
            renderer->color = renderer->color.WithAlpha(trailInitialAlpha);
        return pooled;
    }
    eng::Node* trail = engine.Instantiate(*trailBlockPrefab, parent);
    // Recorded straight after instantiation, before any fade can change it.
    if (auto* renderer = trail->GetComponentInChildren<eng::SpriteRenderer>()) trailInitialAlpha = renderer->color.a;
    return trail;
}

// A block that is already waiting is left alone, so releasing it twice is harmless.
void TetroFactory::ReleaseTrailBlock(eng::Node* block) {
    if (!block || Contains(trailPool, block->Id())) return;
    block->SetActive(false);
    trailPool.push_back(block->Id());
}

// Handles whose object is gone are skipped, and each list is emptied after its objects are
// destroyed, so later requests instantiate afresh. The block pools belong to the engine, so this
// also affects other users of Block on the same engine.
void TetroFactory::ClearPools() {
    eng::Engine& engine = node().engine();
    for (eng::NodeId handle : tetrominoPool)
        if (eng::Node* n = Live(engine, handle)) {
            // Blocks are children of the piece's node, so the piece lets go of them before that
            // node is destroyed.
            if (auto* piece = n->GetComponent<Tetromino>()) piece->Clear();
            n->Destroy();
        }
    tetrominoPool.clear();
    Block::Pools& pools = Block::PoolsOf(engine);
    for (eng::NodeId handle : pools.blockPool)
        if (eng::Node* n = Live(engine, handle)) n->Destroy();
    pools.blockPool.clear();
    for (eng::NodeId handle : pools.effectPool)
        if (eng::Node* n = Live(engine, handle)) n->Destroy();
    pools.effectPool.clear();
    for (auto* spares : {&pools.spareBlocks, &pools.spareEffects}) {
        for (eng::NodeId handle : *spares)
            if (eng::Node* n = Live(engine, handle)) n->Destroy();
        spares->clear();
    }
    for (eng::NodeId handle : trailPool)
        if (eng::Node* n = Live(engine, handle)) n->Destroy();
    trailPool.clear();
}

void TetroFactory::Start() {
    // Runs before the spares are made, since it would otherwise forget them, and also when no
    // block template is set.
    EmptyBlockPool();
    eng::Node* parent = spareParent ? spareParent.Get() : &node();
    if (!blockPrefab) return;
    // The game field holds the well's blocks, the pieces, the playing effects
    // and flashes and the trail: room for twice the spares covers them all.
    const auto spares = static_cast<std::size_t>(std::max(0, spareBlocks + spareDestroyEffects));
    parent->ReserveChildren(parent->ChildCount() + 2 * spares);
    Block::MakeSpares(*blockPrefab, parent, blockPrefab->blockSize, spareBlocks, spareDestroyEffects);
}

// Only forgets the handles; unlike ClearPools it destroys nothing.
void TetroFactory::EmptyBlockPool() {
    Block::Pools& pools = Block::PoolsOf(node().engine());
    pools.blockPool.clear();
    pools.effectPool.clear();
    pools.spareBlocks.clear();
    pools.spareEffects.clear();
}
