#pragma once
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "pieces/TetroData.h"

namespace eng {
class Node;
}
class Block;
class Tetromino;

// Makes pieces, blocks and trail blocks and recycles them. Its pools are
// first in, first out (taken from the front, released to the back) and hold
// weak handles: a pooled object may have gone with its parent, and such an
// entry is skipped.
class TetroFactory : public eng::Behaviour<TetroFactory> {
public:
    static constexpr int KIND_COUNT = 7;

    TetroFactory() { InitializeTetroData(); }

    // Templates, set in the scene.
    const Tetromino* tetrominoPrefab = nullptr;
    const Block* blockPrefab = nullptr;
    // A trail block: a square with a sprite renderer whose alpha fades out.
    const eng::Node* trailBlockPrefab = nullptr;

    // Built when the factory is created (and copied with it), so that pieces
    // can be made while the scene is still being built.
    std::array<TetroData, KIND_COUNT> tetroData;
    std::vector<eng::NodeId> tetrominoPool;
    std::vector<eng::NodeId> trailPool;
    float trailInitialAlpha = 1.f;
    // Blocks and destroy effects made ahead on the first frame (set in the
    // scene): enough for the fullest well and the most rows cleared at once,
    // so that play makes none.
    int spareBlocks = 0;
    int spareDestroyEffects = 0;
    // Where the spare blocks wait (this object when unset): the game field,
    // whose list of children then has room for a full well from the start.
    eng::Ref<eng::Node> spareParent;

    // The shape table, index = kind id: Z, S, J, T, L, I, O.
    [[nodiscard]] static std::array<TetroData, KIND_COUNT> ShapeTable();
    void InitializeTetroData() { tetroData = ShapeTable(); }

    // A piece of a random kind and block type under `parent`, scale 1.
    Tetromino* CreateTetromino(float blockSize, eng::Node* parent);
    // A piece of the given kind and block type; draws nothing at random.
    Tetromino* CreateTetrominoById(int id, float blockSize, eng::Node* parent, int blockType);
    Tetromino* GetTetrominoInstance(eng::Node* parent);
    // Kinds 0 and 6 come half as often as the others: 1 : 2 : 2 : 2 : 2 : 2 : 1.
    [[nodiscard]] static int GetNextTetrominoId();
    // A random block type, drawn as a new piece's first block draws it.
    [[nodiscard]] int GetNextBlockType() const;
    Block* CreateBlock(int blockType, eng::Node* parent, float blockSize);
    void ReleaseTetromino(Tetromino* tetromino);

    // A trail block at the template's alpha; a recycled one keeps its parent.
    eng::Node* CreateTrailBlock(eng::Node* parent);
    void ReleaseTrailBlock(eng::Node* block);

    // Destroys every pooled piece, block and trail block.
    void ClearPools();

protected:
    // The block pool's objects belonged to an earlier scene.
    void Start() override;

private:
    void EmptyBlockPool();
};
