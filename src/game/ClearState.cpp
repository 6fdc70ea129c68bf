#include "game/ClearState.h"

#include "game/BrixelFSM.h"
#include "game/GameField.h"
#include "pieces/Block.h"
#include "pieces/TetroFactory.h"
#include "progress/GlobalModel.h"

void ClearState::OnStateEnter() {
    game->isPaused = false;
    GlobalModel::Instance().ResetRoundSaveData();
    for (Tetromino* piece : game->tetrominoQueue) game->factory->ReleaseTetromino(piece);
    game->tetrominoQueue.clear();
    game->Round().ClearQueue();
    game->Round().ClearWell();
    for (auto& row : game->fieldBlocks)
        for (Block* block : row)
            if (block) block->Deactivate();
    fsm.ChangeState("InitState");
}
