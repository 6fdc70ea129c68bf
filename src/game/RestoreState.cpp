/*
 * Copies a saved round from GlobalModel into the queue, the round model and the visible blocks,
 * then hands over to IdleState. The well must be filled before the blocks are made, as they are
 * read from it.
 */
#include "game/RestoreState.h"

#include "game/BrixelFSM.h"
#include "game/GameField.h"
#include "progress/GlobalModel.h"

void RestoreState::OnStateEnter() {
    const GlobalModel& model = GlobalModel::Instance();
    // The saved falling piece comes in again first; the saved preview piece
    // waits hidden behind it.
    game->QueuePiece({model.GetActiveId(), model.GetActiveBlockType()});
    game->QueuePiece({model.GetQueueId(), model.GetQueueBlockType()});

    RoundModel& round = game->Round();
    if (const IntMatrix* saved = model.GetGameField()) round.RestoreWell(*saved);
    // Runs without a saved matrix too, on the well as it stands. A cell of 0 is empty; other
    // values are the block type.
    for (int r = 0; r < round.Rows(); ++r)
        for (int c = 0; c < round.Cols(); ++c)
            if (const int type = round.Well()(r, c); type != 0) game->AddFixedBlock(r, c, type);
    round.SetLevelTime(model.GetLevelTime());
    game->UpdateScoreText(0, 0);
    game->UpdateLinesText(0);
    fsm.ChangeState("IdleState");
}
