#include "pieces/PieceSheet.h"

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/SpriteRenderer.h"
#include "pieces/Block.h"
#include "pieces/BlockArt.h"
#include "pieces/BlockDestroyEffect.h"
#include "pieces/ShatterArt.h"
#include "pieces/TetroFactory.h"
#include "pieces/Tetromino.h"

namespace {
constexpr float BLOCK_SIZE = 0.72f;

// Puts the piece's top-left occupied cell at `topLeft` (world units).
void PlaceByBounds(Tetromino& piece, eng::Vec2 topLeft) {
    const TetroBounds& b = piece.GetBounds();
    piece.node().localPosition = {topLeft.x - static_cast<float>(b.left) * BLOCK_SIZE,
                                  topLeft.y + static_cast<float>(b.top) * BLOCK_SIZE};
}

// Shatters the blocks of the top row in turn, each with a burst ring, and
// brings each back once its pieces have gone, so the effect can be judged
// over and over.
class ShatterShow : public eng::Behaviour<ShatterShow> {
public:
    std::vector<eng::Ref<Block>> blocks;
    const eng::Node* shatterPrefab = nullptr;  // templates live as long as the scene
    const eng::Node* burstPrefab = nullptr;

protected:
    void Start() override { node().StartRoutine(Show()); }

private:
    eng::Routine Show() {
        for (std::size_t next = 0;; next = (next + 1) % blocks.size()) {
            co_await eng::WaitSeconds{0.8f};
            Block* block = blocks[next].Get();
            if (!block || !block->spriteObject) continue;
            const auto* picture = block->spriteObject->GetComponent<eng::SpriteRenderer>();
            if (!picture) continue;
            eng::Engine& engine = node().engine();
            const eng::Vec2 centre = block->spriteObject->WorldPosition();
            eng::Node* effect = engine.Instantiate(*shatterPrefab, nullptr, centre);
            effect->GetComponent<BlockDestroyEffect>()->Play(picture->sprite);
            engine.Instantiate(*burstPrefab, nullptr, centre)->GetComponent<eng::Animator>()->SetTrigger("Burst");
            block->SetSpriteObjectActive(false);
            co_await eng::WaitSeconds{0.6f};
            block->SetSpriteObjectActive(true);
        }
    }
};
}  // namespace

void BuildPieceSheetScene(eng::Engine& engine) {
    Block* blockPrefab = BlockArt::CreateBlockTemplate(engine, BLOCK_SIZE);
    auto* factory = engine.CreateNode("TetroFactory")->AddComponent<TetroFactory>();
    factory->blockPrefab = blockPrefab;
    factory->tetrominoPrefab = BlockArt::CreateTetrominoTemplate(engine, blockPrefab);
    factory->trailBlockPrefab = BlockArt::CreateTrailBlockTemplate(engine, BLOCK_SIZE);
    eng::Node* sheet = engine.CreateNode("PieceSheet");

    // Every block type, 1 to N, left to right.
    const float gap = 0.2f;
    const float rowWidth = BlockArt::TYPE_COUNT * BLOCK_SIZE + (BlockArt::TYPE_COUNT - 1) * gap;
    auto* show = engine.CreateNode("ShatterShow")->AddComponent<ShatterShow>();
    show->shatterPrefab = ShatterArt::CreateShatterTemplate(engine, BLOCK_SIZE);
    show->burstPrefab = ShatterArt::CreateBurstTemplate(engine, BLOCK_SIZE * 1.6f);
    for (int type = 1; type <= BlockArt::TYPE_COUNT; ++type) {
        Block* block = factory->CreateBlock(type, sheet, BLOCK_SIZE);
        block->node().localPosition = {-rowWidth * 0.5f + static_cast<float>(type - 1) * (BLOCK_SIZE + gap), 8.0f};
        show->blocks.emplace_back(block);
    }

    // The seven kinds in spawn orientation, two columns; kind k in type k + 1.
    const eng::Vec2 columns[2]{{-4.3f, 0.f}, {0.9f, 0.f}};
    const float rowsY[4]{6.0f, 3.2f, 0.4f, -2.4f};
    for (int kind = 0; kind < TetroFactory::KIND_COUNT; ++kind) {
        Tetromino* piece = factory->CreateTetrominoById(kind, BLOCK_SIZE, sheet, kind + 1);
        piece->SetActiveState();
        PlaceByBounds(*piece, {columns[kind % 2].x, rowsY[kind / 2]});
    }
    // The preview look of a queued piece.
    Tetromino* queued = factory->CreateTetrominoById(3, BLOCK_SIZE, sheet, 4);
    queued->SetQueueState();
    PlaceByBounds(*queued, {columns[1].x, rowsY[3]});

    // A patch of a well: neighbouring blocks of mixed types, with a hole.
    const int pattern[3][10]{{0, 0, 3, 3, 0, 0, 0, 6, 0, 0},
                             {1, 2, 3, 5, 5, 0, 6, 6, 7, 2},
                             {4, 4, 4, 5, 1, 1, 2, 7, 7, 2}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 10; ++c) {
            if (pattern[r][c] == 0) continue;
            Block* block = factory->CreateBlock(pattern[r][c], sheet, BLOCK_SIZE);
            block->node().localPosition = {-3.6f + static_cast<float>(c) * BLOCK_SIZE,
                                           -5.2f - static_cast<float>(r) * BLOCK_SIZE};
        }
}
