#include "game/BrixelState.h"

#include <stdexcept>

#include "engine/core/Node.h"
#include "engine/anim/Tween.h"
#include "game/BrixelFSM.h"
#include "game/GameField.h"
#include "pieces/Tetromino.h"

BrixelState::BrixelState(BrixelFSM& fsm, std::string id) : State(fsm, std::move(id)), game(fsm.game) {}

void BrixelState::OnLeftButtonDown() {
    if (!game->isLeftPressed && !game->isRightPressed) game->isLeftPressed = true;
}

void BrixelState::OnLeftButtonUp() { game->isLeftPressed = false; }

void BrixelState::OnRightButtonDown() {
    if (!game->isLeftPressed && !game->isRightPressed) game->isRightPressed = true;
}

void BrixelState::OnRightButtonUp() { game->isRightPressed = false; }

eng::Vec2 BrixelState::CalcQueuePosition(int /*index*/, const Tetromino& tetromino) const {
    const TetroBounds& bounds = tetromino.GetBounds();
    return {-static_cast<float>(bounds.left) * game->blockSize, static_cast<float>(bounds.top) * game->blockSize};
}

void BrixelState::AddTetrominoToQueue(Tetromino& tetromino) {
    game->tetrominoQueue.push_back(&tetromino);
    game->Round().Queue({tetromino.Id(), tetromino.BlockType()});
    tetromino.SetQueueState();
    RepositionQueue();
}

void BrixelState::RepositionQueue() {
    for (int i = 0; i < game->tetroQueueLength; ++i) {
        // A queue shorter than its length is a fault of the caller.
        Tetromino* piece = game->tetrominoQueue.at(static_cast<std::size_t>(i));
        piece->SetQueueState();
        piece->node().localPosition = CalcQueuePosition(i, *piece);
    }
}

void BrixelState::UpdateTetrominoPosition() {
    Tetromino* piece = game->activeTetromino;
    if (!piece) return;
    eng::Tween::Kill(piece->node());
    const eng::Vec2 at = game->PiecePosition();
    piece->node().localPosition = game->CellPosition(at.x, at.y);
}

void BrixelState::TweenTetrominoPosition(float duration) {
    Tetromino* piece = game->activeTetromino;
    if (!piece) return;
    eng::Tween::Kill(piece->node());
    const eng::Vec2 at = game->PiecePosition();
    eng::Tween::LocalMove(piece->node(), game->CellPosition(at.x, at.y), duration);
}
