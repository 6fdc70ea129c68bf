#include "game/FixateTetrominoState.h"

#include <cmath>

#include "engine/core/Node.h"
#include "game/BrixelFSM.h"
#include "game/GameField.h"
#include "pieces/Block.h"
#include "pieces/Tetromino.h"

void FixateTetrominoState::FixateTetromino() {
    Tetromino& piece = *game->ActivePiece();
    std::vector<Block*>& blocks = piece.GetBlocks();
    pending_ = static_cast<int>(blocks.size());
    // One callback shared by the four flashes: the last one to end moves on.
    auto onFlashEnded = [this] {
        if (--pending_ == 0) game->node().StartRoutine(GoToRemoveLines());
    };
    // Block k of the piece sits on its k-th cell, the order the well's
    // cells come back in.
    const CellsFixed fixed = game->Round().Fixate();
    for (int k = 0; k < fixed.count && !blocks.empty(); ++k) {
        const WellCell cell = fixed.cells[static_cast<std::size_t>(k)];
        Block* block = blocks.front();
        game->PlayFixateSound();
        blocks.erase(blocks.begin());
        game->SettleBlock(*block, cell);
        block->PlayGlowEffect(onFlashEnded);
    }
}

eng::Routine FixateTetrominoState::GoToRemoveLines() {
    co_await eng::WaitSeconds{0.1f};
    fsm.ChangeState("RemoveLinesState");
}
