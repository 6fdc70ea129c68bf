/*
 * Keeps a piece's cell matrix, its block objects and its bounds in step. Initialize copies the
 * shape, creates one block per occupied cell and places them. A turn takes two steps:
 * GetRotatedMatrix computes a candidate and advances the rotation cycle, then the caller either
 * commits it with ApplyRotatedMatrix or takes the advance back with DiscardRotation. Clear empties
 * the piece so that it can be initialized again.
 */
#include "pieces/Tetromino.h"

#include "engine/core/Node.h"
#include "pieces/Block.h"

void Tetromino::Initialize(int kindId, const TetroData& data, float size, int type) {
    id = kindId;
    // Forgets the old blocks without deactivating them, so a reused piece has to go through Clear
    // first.
    blocks.clear();
    blocks.reserve(4);
    // Room for the largest shape is reserved before the copies, so a recycled piece can change
    // from a small kind to a larger one without growing its storage.
    tetroData.matrix.Reserve(MAX_CELLS);
    tetroData.rotDirections.reserve(MAX_TURNS);
    matrix.Reserve(MAX_CELLS);
    tetroData = data;
    rotationIndex = 0;
    blockSize = size;
    // A separate copy, because CreateBlocks overwrites the occupied cells with the block type
    // while the shape data keeps its 0 and 1.
    matrix = tetroData.getMatrix();
    CreateBlocks(matrix, type);
    bounds = TetroBounds(matrix);
    RepositionBlocks();
}

void Tetromino::CreateBlocks(IntMatrix& cells, int type) {
    for (int i = 0; i < cells.Rows(); ++i)
        for (int j = 0; j < cells.Cols(); ++j) {
            if (cells(i, j) == 0) continue;
            Block* block = Block::Create(*blockPrefab, &node(), blockSize);
            // Only the first block draws a type; it then holds for the rest, so the piece has one
            // type. As 0 marks an empty cell, a type must not be 0.
            if (type < 0) type = block->GetNextType();
            blockType = type;
            block->Initialize(type);
            blocks.push_back(block);
            cells(i, j) = type;
        }
}

void Tetromino::RepositionBlocks() {
    std::size_t k = 0;
    for (int i = 0; i < matrix.Rows(); ++i)
        for (int j = 0; j < matrix.Cols(); ++j) {
            if (matrix(i, j) == 0 || k >= blocks.size()) continue;
            // Blocks are matched to occupied cells in reading order, so a block may change cells
            // after a turn. Rows run downwards: with block size 0.5, row 2 and column 1 give (0.5,
            // -1).
            blocks[k++]->node().localPosition = {blockSize * static_cast<float>(j), -blockSize * static_cast<float>(i)};
        }
}

void Tetromino::SetQueueState() {
    for (Block* block : blocks) {
        block->SetSpriteObjectActive(false);
        block->SetGlowObjectActive(true);
    }
}

void Tetromino::SetActiveState() {
    node().localScale = {1.f, 1.f};
    for (Block* block : blocks) {
        block->SetSpriteObjectActive(true);
        block->SetGlowObjectActive(false);
    }
}

IntMatrix Tetromino::GetRotatedMatrix(const IntMatrix& source) {
    IntMatrix copy;
    GetRotatedMatrix(source, copy);
    return copy;
}

// Turns the given matrix, not the stored one, so the source should be the current matrix for the
// cycle to fit. The index advances even for a direction of 0; with {1, -1} the first call turns
// clockwise and the second turns back.
void Tetromino::GetRotatedMatrix(const IntMatrix& source, IntMatrix& out) {
    out = source;
    const std::vector<int>& directions = tetroData.getRotDiretions();
    if (directions.empty()) return;
    const int d = directions[static_cast<std::size_t>(rotationIndex)];
    if (d > 0) RotateMatrixClockwise(out);
    else if (d < 0) RotateMatrixAnticlockwise(out);
    rotationIndex = (rotationIndex + 1) % static_cast<int>(directions.size());
}

// Each ring moves four cells at a time: new[r][c] = old[n-1-c][r].
void Tetromino::RotateMatrixClockwise(IntMatrix& m) {
    const int n = m.Rows();
    for (int layer = 0; layer < n / 2; ++layer) {
        const int first = layer;
        const int last = n - 1 - layer;
        // Stops before the last cell, which is the first cell of the next side. For a 3 by 3
        // matrix, i = 0 moves the four corners and i = 1 the four edge cells; the centre stays.
        // The matrix must be square.
        for (int i = first; i < last; ++i) {
            const int offset = i - first;
            const int top = m(first, i);
            m(first, i) = m(last - offset, first);
            m(last - offset, first) = m(last, last - offset);
            m(last, last - offset) = m(i, last);
            m(i, last) = top;
        }
    }
}

// The mirror of the clockwise walk: new[r][c] = old[c][n-1-r].
void Tetromino::RotateMatrixAnticlockwise(IntMatrix& m) {
    const int n = m.Rows();
    for (int layer = 0; layer < n / 2; ++layer) {
        const int first = layer;
        const int last = n - 1 - layer;
        for (int i = first; i < last; ++i) {
            const int offset = i - first;
            // Saved first, since the next line overwrites it and the last step needs it.
            const int top = m(first, i);
            m(first, i) = m(i, last);
            m(i, last) = m(last, last - offset);
            m(last, last - offset) = m(last - offset, first);
            m(last - offset, first) = top;
        }
    }
}

void Tetromino::DiscardRotation() {
    const int count = static_cast<int>(tetroData.getRotDiretions().size());
    if (count == 0) return;
    // Undoes one advance, wrapping at the start: with two directions, index 0 goes back to 1.
    rotationIndex = rotationIndex - 1 == -1 ? count - 1 : rotationIndex - 1;
}

void Tetromino::ApplyRotatedMatrix(const IntMatrix& rotated) {
    bounds = TetroBounds(rotated);
    matrix = rotated;
    RepositionBlocks();
}

// The matrix and bounds keep their old values until the next Initialize.
void Tetromino::Clear() {
    node().localPosition = {0.f, 0.f};
    node().localScale = {1.f, 1.f};
    for (Block* block : blocks) block->Deactivate();
    blocks.clear();
}
