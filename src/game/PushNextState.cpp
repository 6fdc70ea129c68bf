#include "game/PushNextState.h"

#include <cmath>

#include "engine/Node.h"
#include "game/BrixelFSM.h"
#include "game/GameField.h"
#include "pieces/TetroFactory.h"
#include "pieces/Tetromino.h"

void PushNextState::OnStateEnter() {
    Tetromino* piece = game->tetrominoQueue.front();
    game->tetrominoQueue.erase(game->tetrominoQueue.begin());
    game->activeTetromino = piece;
    piece->node().SetParent(&game->node());
    piece->SetActiveState();
    game->tetrominoPosition = {
        std::floor(static_cast<float>(game->fieldCols / 2) - static_cast<float>(piece->Size()) * 0.5f),
        -static_cast<float>(piece->GetBounds().top)};
    UpdateTetrominoPosition();

    if (static_cast<int>(game->tetrominoQueue.size()) >= game->tetroQueueLength) {
        // Only after a restore: the saved preview piece waits hidden at the end.
        Tetromino* waiting = game->tetrominoQueue.back();
        waiting->node().SetActive(true);
        game->tetrominoQueue.pop_back();
        AddTetrominoToQueue(*waiting);
    } else {
        AddTetrominoToQueue(*game->factory->CreateTetromino(game->blockSize, game->queueHolder.Get()));
    }
    fsm.ChangeState("RoundState");
}
