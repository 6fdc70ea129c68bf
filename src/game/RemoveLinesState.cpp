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
    game->removedLinesPerRound = 0;
    fieldState = game->field;
    severalLinesRemoved = GlobalModel::Instance().IsTutorialShown();
    prevSpeedLevel = game->speedChanger->SpeedLevel();
    game->node().StartRoutine(AnimateRemoveLines(static_cast<int>(std::floor(game->tetrominoPosition.y))));
}

void RemoveLinesState::OnStateExit() {
    game->field = fieldState;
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
    // 1. Full rows among those the piece covers, bottom first.
    std::array<int, 4> removed{};
    int removedCount = 0;
    const int size = game->activeTetromino->Size();
    for (int i = std::min(tetroTop + size - 1, game->fieldRows - 1); i >= tetroTop; --i) {
        if (i < 0) continue;
        bool full = true;
        for (int j = 0; j < game->fieldCols && full; ++j) full = fieldState(i, j) != 0;
        if (!full) continue;
        FlashRow(i);
        for (int j = 0; j < game->fieldCols; ++j) {
            fieldState(i, j) = 0;
            Block*& cell = game->fieldBlocks[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
            Block* block = cell;
            cell = nullptr;
            // The shatter is only a decoration: with less motion the block
            // just goes, at the same moment.
            if (!block) continue;
            if (DeviceSettingsStore::LessMotion()) block->Deactivate();
            else block->PlayDestroyEffect();
        }
        if (removedCount < static_cast<int>(removed.size())) removed[static_cast<std::size_t>(removedCount++)] = i;
    }
    TryHandleScoreChange(removedCount);
    co_await eng::WaitSeconds{0.3f};

    // 2. The rows above drop; every higher row has already moved down k.
    for (int k = 0; k < removedCount; ++k)
        for (int r = removed[static_cast<std::size_t>(k)] + k - 1; r >= 0; --r)
            for (int c = 0; c < game->fieldCols; ++c) {
                const int v = fieldState(r, c);
                fieldState(r, c) = 0;
                fieldState(r + 1, c) = v;
                if (v <= 0) continue;
                auto& from = game->fieldBlocks[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
                auto& to = game->fieldBlocks[static_cast<std::size_t>(r + 1)][static_cast<std::size_t>(c)];
                to = from;
                from = nullptr;
                if (to)
                    to->node().localPosition =
                        game->CellPosition(static_cast<float>(c), static_cast<float>(r + 1));
            }
    co_await eng::WaitSeconds{0.3f};

    // 3. Speed, hint, next piece.
    game->speedChanger->UpdateSpeedLevel(game->removedLinesPerRound);
    TryShowHint();
    GoToPushNextState();
}

void RemoveLinesState::TryHandleScoreChange(int removedLinesCount) {
    if (removedLinesCount <= 0) return;
    GlobalModel& model = GlobalModel::Instance();
    if (removedLinesCount != 1) model.MarkTutorialShown();
    game->removedLinesPerRound = removedLinesCount;
    game->UpdateLinesText(removedLinesCount);
    game->UpdateScoreText(model.CalcScore(removedLinesCount), 0);
    game->PlayRemoveSound();
}

int RemoveLinesState::FindFirstNotEmptyRow() const {
    for (int r = 0; r < fieldState.Rows(); ++r)
        for (int c = 0; c < fieldState.Cols(); ++c)
            if (fieldState(r, c) != 0) return r;
    return game->fieldRows - 1;
}

void RemoveLinesState::TryShowHint() {
    const GlobalModel& model = GlobalModel::Instance();
    const SpeedChanger& speed = *game->speedChanger;
    const int level = speed.SpeedLevel();
    if (FindFirstNotEmptyRow() < game->fieldRows / 2 && model.GetMaxLinesRemoved() == 0) {
        hintsMap[Hints::HINT_BUILD_LINES].ShowOnce();
    } else if (level == speed.MAX_SPEED_LEVEL - 1 && model.GetHighscore() < 2000) {
        hintsMap[Hints::HINT_TWO_LINES].ShowOnce();
    } else if (!severalLinesRemoved && level > prevSpeedLevel && level % 3 == 0) {
        hintsMap[Hints::HINT_TWO_LINES].Show();
    }
}

void RemoveLinesState::GoToPushNextState() { fsm.ChangeState("PushNextState"); }

void RemoveLinesState::SaveFieldData() {
    const Tetromino* active = game->activeTetromino;
    const Tetromino* next = game->tetrominoQueue.empty() ? nullptr : game->tetrominoQueue.front();
    const std::array<int, 2> activeData{active ? active->Id() : 0, active ? active->BlockType() : 0};
    const std::array<int, 2> queueData{next ? next->Id() : 0, next ? next->BlockType() : 0};
    GlobalModel::Instance().SaveFieldData(game->field, activeData, queueData, game->levelTime);
}

void RemoveLinesState::SaveScore() {
    GlobalModel& model = GlobalModel::Instance();
    model.IncrementAndSaveScoreData(model.CalcScore(game->removedLinesPerRound), game->removedLinesPerRound);
    game->removedLinesPerRound = 0;
}
