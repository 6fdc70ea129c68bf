/*
 * Runs the clearing of rows as one routine started on entry, which ends by moving on to
 * PushNextState. The round model decides which rows go and what they are worth, and the game field
 * plays the matching effects. Rows and points stay pending in the model until OnStateExit settles
 * and saves them. Row flashes come from a small pool addressed by slot number.
 */
#include "game/RemoveLinesState.h"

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
#include "game/model/HintRule.h"
#include "pieces/Tetromino.h"
#include "progress/GlobalModel.h"

RemoveLinesState::RemoveLinesState(BrixelFSM& fsm) : BrixelState(fsm, "RemoveLinesState") {
    hintsMap[Hints::HINT_BUILD_LINES] = {game, InformerColor::Yellow, "TUTOR_BUILD_LINES", false};
    hintsMap[Hints::HINT_TWO_LINES] = {game, InformerColor::Green, "TUTOR_TWO_LINES", false};
    // One flash for each row a piece can clear, made with the level.
    const eng::Node* lineLight = game->Parts().lineLight;
    // Without a template no pool is made, and FlashRow returns early for the same reason.
    if (!lineLight) return;
    eng::Engine& engine = game->node().engine();
    flashes_.reserve(4);
    for (int i = 0; i < 4; ++i) {
        eng::Node* flash = engine.Instantiate(*lineLight, nullptr);
        flash->SetActive(false);
        flashes_.push_back({flash->Id(), false});
    }
}

void RemoveLinesState::OnStateEnter() {
    game->Round().BeginRemoval();
    // Both values are taken before the removal changes them: a clear of two rows marks the
    // tutorial shown, and the routine may raise the speed level. TryShowHint needs the situation
    // as it was on entry.
    severalLinesRemoved = GlobalModel::Instance().IsTutorialShown();
    prevSpeedLevel = game->Speed()->SpeedLevel();
    game->node().StartRoutine(AnimateRemoveLines(game->Round().PiecePlace().y));
}

// Saving is tied to leaving the state and not to the routine reaching its last step.
void RemoveLinesState::OnStateExit() {
    game->Round().EndRemoval();
    SaveFieldData();
    SaveScore();
}

void RemoveLinesState::FlashRow(int row) {
    if (!game->Parts().lineLight) return;
    std::size_t slot = 0;
    eng::Node* flash = TakeFlash(slot);
    const GameFieldTunables& sizes = game->Tunables();
    // Rows count downward while y grows upward, hence the minus; the half block centres the flash
    // on its row. Row 3 lies at -3.5 block sizes. The column count is halved as an integer, so 10
    // columns give x at 5 block sizes.
    flash->localPosition = {sizes.blockSize * static_cast<float>(sizes.fieldCols / 2),
                            -sizes.blockSize * (static_cast<float>(row) + 0.5f)};
    // The callbacks name the flash by slot: they hold this state, which lives
    // as long as the level, and end with the flash, which goes with it too.
    eng::Tween::Color(flash, eng::Color{1.f, 1.f, 1.f, 1.f}, 0.2f).OnComplete([this, slot] {
        eng::Node* n = game->node().engine().Find(flashes_[slot].node);
        if (!n) return;
        eng::Tween::Color(n, eng::Color{1.f, 1.f, 1.f, 0.f}, 0.2f).OnComplete([this, slot] { EndFlash(slot); });
    });
}

// Gives the first idle flash, or makes a new one when none is left, and reports its slot. Entries
// are not erased, so a slot held by a running callback stays right even if the vector grows and
// moves its contents.
eng::Node* RemoveLinesState::TakeFlash(std::size_t& slot) {
    eng::Engine& engine = game->node().engine();
    for (slot = 0; slot < flashes_.size(); ++slot) {
        if (flashes_[slot].playing) continue;
        eng::Node* idle = engine.Find(flashes_[slot].node);
        // A flash whose node is gone is passed over and its slot left unused.
        if (!idle || idle->IsDestroyed()) continue;
        // Back where a new copy would be: last among the game field's
        // children, in the template's colour.
        idle->SetParent(&game->node());
        if (auto* look = idle->GetComponent<eng::SpriteRenderer>())
            if (const auto* original = game->Parts().lineLight->GetComponent<eng::SpriteRenderer>())
                look->color = original->color;
        idle->SetActive(true);
        flashes_[slot].playing = true;
        return idle;
    }
    eng::Node* flash = engine.Instantiate(*game->Parts().lineLight, &game->node());
    slot = flashes_.size();
    flashes_.push_back({flash->Id(), true});
    return flash;
}

// The slot is freed even when the node no longer exists. The node is switched off before it leaves
// the game field, so it does not show as a scene root.
void RemoveLinesState::EndFlash(std::size_t slot) {
    flashes_[slot].playing = false;
    eng::Node* n = game->node().engine().Find(flashes_[slot].node);
    if (!n) return;
    n->SetActive(false);
    n->SetParent(nullptr);
}

// With no full row the loop and the score step do nothing, but both waits still run before the
// next piece.
eng::Routine RemoveLinesState::AnimateRemoveLines(int tetroTop) {
    RoundModel& round = game->Round();
    // 1. Full rows among those the piece covers, bottom first: each flashes
    // and its blocks spin away.
    const RowsCleared cleared = round.MarkFullRows(tetroTop, game->ActivePiece()->Size());
    for (int k = 0; k < cleared.count; ++k) {
        const int row = cleared.rows[static_cast<std::size_t>(k)];
        FlashRow(row);
        game->ShatterRow(row);
    }
    TryHandleScoreChange(cleared);
    co_await eng::WaitSeconds{0.3f};

    // 2. The rows above drop, their blocks with them.
    round.DropMarkedRows();
    game->DropBlocksOverMarkedRows();
    co_await eng::WaitSeconds{0.3f};

    // 3. Speed, hint, next piece.
    game->Speed()->ChangeSpeedLevel(cleared.speedStepDue);
    // Has to follow the speed change, or the current and previous speed levels would not show a
    // step just taken.
    TryShowHint();
    GoToPushNextState();
}

void RemoveLinesState::TryHandleScoreChange(const RowsCleared& cleared) {
    if (cleared.count <= 0) return;
    // A count of 1 leaves the tutorial due; 2 or more marks it shown, which InitState reads at the
    // next start of the level.
    if (cleared.count != 1) GlobalModel::Instance().MarkTutorialShown();
    game->UpdateLinesText(cleared.count);
    // These calls serve the labels; the totals in GlobalModel follow in SaveScore when the state
    // is left.
    game->UpdateScoreText(cleared.pointsDue, 0);
    game->PlayRemoveSound();
}

// Gathers plain facts and leaves the choice to HintAfterRemoval. The highscore and the record of
// rows are still those from before this clear, because SaveScore has not run yet.
void RemoveLinesState::TryShowHint() {
    const GlobalModel& model = GlobalModel::Instance();
    const SpeedChanger& speed = *game->Speed();
    HintFacts facts;
    facts.topmostFilledRow = game->Round().TopmostFilledRow();
    facts.wellRows = game->Tunables().fieldRows;
    facts.maxRowsRemoved = model.GetMaxLinesRemoved();
    facts.highscore = model.GetHighscore();
    facts.speedLevel = speed.SpeedLevel();
    facts.prevSpeedLevel = prevSpeedLevel;
    facts.maxSpeedLevel = speed.MAX_SPEED_LEVEL;
    facts.severalRowsRemoved = severalLinesRemoved;
    switch (HintAfterRemoval(facts)) {
        case HintDue::BuildRowsOnce:
            hintsMap[Hints::HINT_BUILD_LINES].ShowOnce();
            break;
        case HintDue::TwoRowsOnce:
            hintsMap[Hints::HINT_TWO_LINES].ShowOnce();
            break;
        case HintDue::TwoRows:
            hintsMap[Hints::HINT_TWO_LINES].Show();
            break;
        case HintDue::None:
            break;
    }
}

void RemoveLinesState::GoToPushNextState() { fsm.ChangeState("PushNextState"); }

void RemoveLinesState::SaveFieldData() {
    const RoundSnapshot round = game->Round().Snapshot();
    // Each piece is saved as the pair kind, block type; RestoreState queues the pieces from the
    // same two values.
    const std::array<int, 2> activeData{round.active.kind, round.active.blockType};
    const std::array<int, 2> queueData{round.next.kind, round.next.blockType};
    GlobalModel::Instance().SaveFieldData(*round.well, activeData, queueData, round.levelTime);
}

void RemoveLinesState::SaveScore() {
    RoundModel& round = game->Round();
    // Read into a local first: C++ does not fix the order in which arguments are evaluated, and
    // SettlePendingRows might otherwise run before the count is taken.
    const int rows = round.RowsPending();
    GlobalModel::Instance().IncrementAndSaveScoreData(round.SettlePendingRows(), rows);
}
