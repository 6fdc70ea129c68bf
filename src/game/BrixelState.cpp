/*
 * Lets a side button take hold only while neither side is held, so a second press during the first
 * is ignored, whereas a release is passed on every time.
 */
#include "game/BrixelState.h"

#include "game/BrixelFSM.h"
#include "game/GameField.h"

BrixelState::BrixelState(BrixelFSM& fsm, std::string id) : State(fsm, std::move(id)), game(fsm.game) {}

void BrixelState::OnLeftButtonDown() {
    if (!game->IsAnySideHeld()) game->HoldSide(-1);
}

void BrixelState::OnLeftButtonUp() { game->ReleaseSide(-1); }

void BrixelState::OnRightButtonDown() {
    if (!game->IsAnySideHeld()) game->HoldSide(1);
}

void BrixelState::OnRightButtonUp() { game->ReleaseSide(1); }
