#include "game/PushNextState.h"

#include <cmath>

#include "engine/core/Node.h"
#include "game/BrixelFSM.h"
#include "game/GameField.h"
#include "pieces/TetroFactory.h"
#include "pieces/Tetromino.h"

void PushNextState::OnStateEnter() {
    Tetromino* landed = game->activeTetromino;
    Tetromino* piece = game->tetrominoQueue.front();
    game->tetrominoQueue.erase(game->tetrominoQueue.begin());
    RoundModel& round = game->Round();
    const PieceKind kind = round.TakeNext();
    game->activeTetromino = piece;
    // The piece that landed last, emptied by fixation, is done with once the
    // snapshot has been written: back to the pool, it becomes the piece made
    // for the queue below instead of a new copy of the template.
    if (landed && landed != piece) game->factory->ReleaseTetromino(landed);
    piece->node().SetParent(&game->node());
    piece->SetActiveState();
    round.Enter(piece->GetMatrix(), kind);
    UpdateTetrominoPosition();

    if (static_cast<int>(game->tetrominoQueue.size()) >= game->tetroQueueLength) {
        // Only after a restore: the saved preview piece waits hidden at the end.
        Tetromino* waiting = game->tetrominoQueue.back();
        waiting->node().SetActive(true);
        game->tetrominoQueue.pop_back();
        round.DropLast();
        AddTetrominoToQueue(*waiting);
    } else {
        AddTetrominoToQueue(*game->factory->CreateTetromino(game->blockSize, game->queueHolder.Get()));
    }
    fsm.ChangeState("RoundState");
}
