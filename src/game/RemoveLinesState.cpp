#include "game/RemoveLinesState.h"
#include "progress/DeviceSettingsStore.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/anim/Tween.h"
#include "engine/render/SpriteRenderer.h"
#include "game/BrixelFSM.h"
#include "game/GameField.h"
#include "game/SpeedChanger.h"
#include "pieces/Block.h"
#include "pieces/Tetromino.h"
#include "progress/GlobalModel.h"

RemoveLinesState::RemoveLinesState(BrixelFSM& fsm) : BrixelState(fsm, "RemoveLinesState") {
    hintsMap[Hints::HINT_BUILD_LINES] = {game, InformerColor::Yellow, "TUTOR_BUILD_LINES", false};
    hintsMap[Hints::HINT_TWO_LINES] = {game, InformerColor::Green, "TUTOR_TWO_LINES", false};
    // One flash for each row a piece can clear, made with the level.
    if (!game->lineLight) return;
    eng::Engine& engine = game->node().engine();
    flashes_.reserve(4);
    for (int i = 0; i < 4; ++i) {
        eng::Node* flash = engine.Instantiate(*game->lineLight, nullptr);
        flash->SetActive(false);
        flashes_.push_back({flash->Id(), false});
    }
}

void RemoveLinesState::OnStateEnter() {
    game->Round().BeginRemoval();
    severalLinesRemoved = GlobalModel::Instance().IsTutorialShown();
    prevSpeedLevel = game->speedChanger->SpeedLevel();
    game->node().StartRoutine(AnimateRemoveLines(game->Round().PiecePlace().y));
}

void RemoveLinesState::OnStateExit() {
    game->Round().EndRemoval();
    SaveFieldData();
    SaveScore();
}

void RemoveLinesState::FlashRow(int row) {
    if (!game->lineLight) return;
    std::size_t slot = 0;
    eng::Node* flash = TakeFlash(slot);
    flash->localPosition = {game->blockSize * static_cast<float>(game->fieldCols / 2),
                            -game->blockSize * (static_cast<float>(row) + 0.5f)};
    // The callbacks name the flash by slot: they hold this state, which lives
    // as long as the level, and end with the flash, which goes with it too.
    eng::Tween::Color(flash, eng::Color{1.f, 1.f, 1.f, 1.f}, 0.2f).OnComplete([this, slot] {
        eng::Node* n = game->node().engine().Find(flashes_[slot].node);
        if (!n) return;
        eng::Tween::Color(n, eng::Color{1.f, 1.f, 1.f, 0.f}, 0.2f).OnComplete([this, slot] { EndFlash(slot); });
    });
}

eng::Node* RemoveLinesState::TakeFlash(std::size_t& slot) {
    eng::Engine& engine = game->node().engine();
    for (slot = 0; slot < flashes_.size(); ++slot) {
        if (flashes_[slot].playing) continue;
        eng::Node* idle = engine.Find(flashes_[slot].node);
        if (!idle || idle->IsDestroyed()) continue;
        // Back where a new copy would be: last among the game field's
        // children, in the template's colour.
        idle->SetParent(&game->node());
        if (auto* look = idle->GetComponent<eng::SpriteRenderer>())
            if (const auto* original = game->lineLight->GetComponent<eng::SpriteRenderer>())
                look->color = original->color;
        idle->SetActive(true);
        flashes_[slot].playing = true;
        return idle;
    }
    eng::Node* flash = engine.Instantiate(*game->lineLight, &game->node());
    slot = flashes_.size();
    flashes_.push_back({flash->Id(), true});
    return flash;
}

void RemoveLinesState::EndFlash(std::size_t slot) {
    flashes_[slot].playing = false;
    eng::Node* n = game->node().engine().Find(flashes_[slot].node);
    if (!n) return;
    n->SetActive(false);
    n->SetParent(nullptr);
}

eng::Routine RemoveLinesState::AnimateRemoveLines(int tetroTop) {
    RoundModel& round = game->Round();
    // 1. Full rows among those the piece covers, bottom first: each flashes
    // and its blocks spin away.
    const RowsCleared cleared = round.MarkFullRows(tetroTop, game->activeTetromino->Size());
    for (int k = 0; k < cleared.count; ++k) {
        const int row = cleared.rows[static_cast<std::size_t>(k)];
        FlashRow(row);
        for (Block*& cell : game->fieldBlocks[static_cast<std::size_t>(row)]) {
            Block* block = cell;
            cell = nullptr;
            // The shatter is only a decoration: with less motion the block
            // just goes, at the same moment.
            if (!block) continue;
            if (DeviceSettingsStore::LessMotion()) block->Deactivate();
            else block->PlayDestroyEffect();
        }
    }
    TryHandleScoreChange(cleared);
    co_await eng::WaitSeconds{0.3f};

    // 2. The rows above drop, their blocks with them; bottom up, so that a
    // block's new cell has been left already.
    round.DropMarkedRows();
    for (int r = game->fieldRows - 1; r >= 0; --r) {
        const int to = round.RowAfterDrop(r);
        if (to == r) continue;
        auto& fromRow = game->fieldBlocks[static_cast<std::size_t>(r)];
        auto& toRow = game->fieldBlocks[static_cast<std::size_t>(to)];
        for (int c = 0; c < game->fieldCols; ++c) {
            Block*& from = fromRow[static_cast<std::size_t>(c)];
            if (!from) continue;
            Block*& dest = toRow[static_cast<std::size_t>(c)];
            dest = from;
            from = nullptr;
            dest->node().localPosition = game->CellPosition(static_cast<float>(c), static_cast<float>(to));
        }
    }
    co_await eng::WaitSeconds{0.3f};

    // 3. Speed, hint, next piece.
    game->speedChanger->ChangeSpeedLevel(cleared.speedStepDue);
    TryShowHint();
    GoToPushNextState();
}

void RemoveLinesState::TryHandleScoreChange(const RowsCleared& cleared) {
    if (cleared.count <= 0) return;
    if (cleared.count != 1) GlobalModel::Instance().MarkTutorialShown();
    game->UpdateLinesText(cleared.count);
    game->UpdateScoreText(cleared.pointsDue, 0);
    game->PlayRemoveSound();
}

void RemoveLinesState::TryShowHint() {
    const GlobalModel& model = GlobalModel::Instance();
    const SpeedChanger& speed = *game->speedChanger;
    const int level = speed.SpeedLevel();
    if (game->Round().TopmostFilledRow() < game->fieldRows / 2 && model.GetMaxLinesRemoved() == 0) {
        hintsMap[Hints::HINT_BUILD_LINES].ShowOnce();
    } else if (level == speed.MAX_SPEED_LEVEL - 1 && model.GetHighscore() < 2000) {
        hintsMap[Hints::HINT_TWO_LINES].ShowOnce();
    } else if (!severalLinesRemoved && level > prevSpeedLevel && level % 3 == 0) {
        hintsMap[Hints::HINT_TWO_LINES].Show();
    }
}

void RemoveLinesState::GoToPushNextState() { fsm.ChangeState("PushNextState"); }

void RemoveLinesState::SaveFieldData() {
    const RoundSnapshot round = game->Round().Snapshot();
    const std::array<int, 2> activeData{round.active.kind, round.active.blockType};
    const std::array<int, 2> queueData{round.next.kind, round.next.blockType};
    GlobalModel::Instance().SaveFieldData(*round.well, activeData, queueData, round.levelTime);
}

void RemoveLinesState::SaveScore() {
    RoundModel& round = game->Round();
    const int rows = round.RowsPending();
    GlobalModel::Instance().IncrementAndSaveScoreData(round.SettlePendingRows(), rows);
}
