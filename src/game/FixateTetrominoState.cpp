#include "game/FixateTetrominoState.h"

#include <cmath>

#include "engine/core/Node.h"
#include "game/BrixelFSM.h"
#include "game/GameField.h"
#include "pieces/Block.h"
#include "pieces/Tetromino.h"

void FixateTetrominoState::FixateTetromino() {
    Tetromino& piece = *game->activeTetromino;
    std::vector<Block*>& blocks = piece.GetBlocks();
    pending_ = static_cast<int>(blocks.size());
    const IntMatrix& m = piece.GetMatrix();
    const int top = static_cast<int>(std::floor(game->tetrominoPosition.y));
    const int left = static_cast<int>(std::floor(game->tetrominoPosition.x));
    // One callback shared by the four flashes: the last one to end moves on.
    auto onFlashEnded = [this] {
        if (--pending_ == 0) game->node().StartRoutine(GoToRemoveLines());
    };
    for (int i = 0; i < m.Rows(); ++i)
        for (int j = 0; j < m.Cols(); ++j) {
            if (m(i, j) == 0 || blocks.empty()) continue;
            const int a = i + top;
            const int b = j + left;
            game->Round().SetCell(a, b, m(i, j));
            Block* block = blocks.front();
            game->playSoundOnce(game->fixateSound);
            blocks.erase(blocks.begin());
            block->node().SetParent(&game->node());
            block->node().localPosition = game->CellPosition(static_cast<float>(b), static_cast<float>(a));
            block->node().SetActive(true);
            game->fieldBlocks[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)] = block;
            block->PlayGlowEffect(onFlashEnded);
        }
}

eng::Routine FixateTetrominoState::GoToRemoveLines() {
    co_await eng::WaitSeconds{0.1f};
    fsm.ChangeState("RemoveLinesState");
}
