#include "game/RestoreState.h"

#include "engine/core/Node.h"
#include "game/BrixelFSM.h"
#include "game/GameField.h"
#include "pieces/Block.h"
#include "pieces/TetroFactory.h"
#include "pieces/Tetromino.h"
#include "progress/GlobalModel.h"

void RestoreState::OnStateEnter() {
    const GlobalModel& model = GlobalModel::Instance();
    TetroFactory& factory = *game->factory;
    AddTetrominoToQueue(*factory.CreateTetrominoById(model.GetActiveId(), game->blockSize, game->queueHolder.Get(),
                                                     model.GetActiveBlockType()));
    Tetromino* next = factory.CreateTetrominoById(model.GetQueueId(), game->blockSize, game->queueHolder.Get(),
                                                  model.GetQueueBlockType());
    next->node().SetActive(false);
    game->tetrominoQueue.push_back(next);
    game->Round().Queue({next->Id(), next->BlockType()});

    RoundModel& round = game->Round();
    if (const IntMatrix* saved = model.GetGameField()) round.RestoreWell(*saved);
    for (int r = 0; r < round.Rows(); ++r)
        for (int c = 0; c < round.Cols(); ++c) {
            const int v = round.Well()(r, c);
            if (v == 0) continue;
            Block* block = factory.CreateBlock(v, &game->node(), game->blockSize);
            block->node().localPosition = game->CellPosition(static_cast<float>(c), static_cast<float>(r));
            game->fieldBlocks[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = block;
        }
    round.SetLevelTime(model.GetLevelTime());
    game->UpdateScoreText(0, 0);
    game->UpdateLinesText(0);
    fsm.ChangeState("IdleState");
}
