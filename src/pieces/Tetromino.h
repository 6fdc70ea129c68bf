#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/IntMatrix.h"
#include "pieces/TetroBounds.h"
#include "pieces/TetroData.h"

class Block;

// One piece: a scene object owning the blocks laid out on the occupied cells
// of its current matrix. Block k of `blocks` sits on the k-th occupied cell in
// row-major order, at (column x blockSize, -row x blockSize) inside the piece.
//
// `blocks` holds children of this piece only: code that takes a block out of
// the piece (fixation) removes it from the list before reparenting it.
class Tetromino : public eng::Behaviour<Tetromino> {
public:
    // Cells of the largest shape and turns of the longest cycle: a recycled
    // piece keeps buffers of this size, so making it another kind allocates nothing.
    static constexpr int MAX_CELLS = 16;
    static constexpr int MAX_TURNS = 4;

    // The block template the piece's blocks are made from (set in the scene).
    const Block* blockPrefab = nullptr;
    TetroData tetroData;
    std::vector<Block*> blocks;
    IntMatrix matrix;
    float blockSize = 0.72f;
    TetroBounds bounds;
    int rotationIndex = 0;
    int id = 0;
    int blockType = 0;

    [[nodiscard]] int Id() const { return id; }
    [[nodiscard]] int BlockType() const { return blockType; }
    [[nodiscard]] int Size() const { return bounds.GetSize(); }
    [[nodiscard]] bool CanRotate() const { return id != 6; }

    // Prepares a fresh or recycled piece. A blockType below 0 asks the first
    // block for a random type, which all four then share.
    void Initialize(int kindId, const TetroData& data, float size, int type);
    void CreateBlocks(IntMatrix& cells, int type);
    void RepositionBlocks();
    // The look of a piece in the next-piece preview: gloss opaque, sprite hidden.
    void SetQueueState();
    // The look of the falling piece: sprite shown, gloss invisible, scale 1.
    void SetActiveState();

    [[nodiscard]] const TetroBounds& GetBounds() const { return bounds; }
    [[nodiscard]] const IntMatrix& GetMatrix() const { return matrix; }
    [[nodiscard]] const std::vector<Block*>& GetBlocks() const { return blocks; }
    [[nodiscard]] std::vector<Block*>& GetBlocks() { return blocks; }
    [[nodiscard]] static TetroBounds GetMatrixBounds(const IntMatrix& matrix) { return TetroBounds(matrix); }

    // The next turn of the kind's cycle applied to a copy of `matrix`; the
    // piece's matrix stays as it is, but the cycle moves on. A turn that
    // cannot be placed is taken back with DiscardRotation.
    [[nodiscard]] IntMatrix GetRotatedMatrix(const IntMatrix& source);
    // The same into `out`, whose cells are reused (`out` must not be `source`).
    void GetRotatedMatrix(const IntMatrix& source, IntMatrix& out);
    [[nodiscard]] static IntMatrix CopyMatrix(const IntMatrix& matrix) { return matrix; }
    // In place on a square matrix, ring by ring from the outside in.
    static void RotateMatrixClockwise(IntMatrix& matrix);
    static void RotateMatrixAnticlockwise(IntMatrix& matrix);
    void DiscardRotation();
    void ApplyRotatedMatrix(const IntMatrix& rotated);

    // Back to the pool's state: origin, scale 1, its remaining blocks
    // returned to the block pool. The list is emptied here as well, so that
    // clearing a piece a second time cannot pull back blocks that another
    // piece or the well has taken from the pool since.
    void Clear();
};
