/*
 * Creates the states, declares the table of moves and enters the first state, in that order. A
 * round cycles through pushNext, round, fixate and removeLines until round leads to gameOver, and
 * clear then returns to init.
 */
#include "game/BrixelFSM.h"

#include "game/ClearState.h"
#include "game/FixateTetrominoState.h"
#include "game/GameOverState.h"
#include "game/IdleState.h"
#include "game/InitState.h"
#include "game/PushNextState.h"
#include "game/RemoveLinesState.h"
#include "game/RestoreState.h"
#include "game/RoundState.h"
#include "game/TutorialState.h"

BrixelFSM::BrixelFSM(GameField& field) : game(&field) {
    // Each state copies the machine's game pointer while it is constructed, so that pointer has to
    // be set before this point.
    auto& init = CreateState<InitState>(*this);
    auto& restore = CreateState<RestoreState>(*this);
    auto& tutorial = CreateState<TutorialState>(*this);
    auto& idle = CreateState<IdleState>(*this);
    auto& round = CreateState<RoundState>(*this);
    auto& fixate = CreateState<FixateTetrominoState>(*this);
    auto& removeLines = CreateState<RemoveLinesState>(*this);
    auto& pushNext = CreateState<PushNextState>(*this);
    auto& gameOver = CreateState<GameOverState>(*this);
    auto& clear = CreateState<ClearState>(*this);

    transition.From(init).To({&tutorial, &restore, &idle});
    transition.From(tutorial).To(idle);
    transition.From(restore).To(idle);
    // Listing idle as its own target lets it be left and entered afresh.
    transition.From(idle).To({&pushNext, &idle});
    transition.From(pushNext).To(round);
    transition.From(round).To({&fixate, &gameOver});
    transition.From(fixate).To(removeLines);
    transition.From(removeLines).To(pushNext);
    transition.From(gameOver).To(clear);
    transition.From(clear).To(init);

    // Has to come last: a state may change again while it is being entered, and that change is
    // checked against the table.
    ChangeState(init.id);
}
