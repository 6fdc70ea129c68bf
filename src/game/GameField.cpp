#include "game/GameField.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "audio/SfxPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/core/Engine.h"
#include "engine/anim/Tween.h"
#include "engine/render/Label.h"
#include "game/BrixelFSM.h"
#include "game/EndDragYCommand.h"
#include "game/Informer.h"
#include "game/MoveLeftCommand.h"
#include "game/MoveRightCommand.h"
#include "game/RotateCommand.h"
#include "game/RoundCounter.h"
#include "game/SpeedChanger.h"
#include "game/StartDragYCommand.h"
#include "localization/Translator.h"
#include "pieces/Block.h"
#include "pieces/SwipeController.h"
#include "pieces/TetroFactory.h"
#include "pieces/Tetromino.h"
#include "progress/DeviceSettingsStore.h"
#include "progress/GlobalModel.h"
#include "ui/TutorialPopup.h"

namespace {
// Writes "<label><between><value><after>" over `out`. The counters are
// rewritten on every step of their count-up tween: reusing the text's own
// buffer keeps those steps free of allocations.
void WriteCounter(std::string& out, std::string_view label, std::string_view between, int value,
                  std::string_view after = {}) {
    char digits[16];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    // Room for the longest number at once, so a count-up that gains a digit
    // does not grow the text.
    out.reserve(label.size() + between.size() + sizeof digits + after.size());
    out.clear();
    out.append(label).append(between).append(digits, written.ptr).append(after);
}
// The gesture commands hold no state: one of each serves every level.
const Pelwick::MoveLeftCommand kMoveLeft;
const Pelwick::MoveRightCommand kMoveRight;
const Pelwick::RotateCommand kRotate;
const Pelwick::StartDragYCommand kStartDragY;
const Pelwick::EndDragYCommand kEndDragY;

bool Lifted(const eng::Touch& touch) {
    return touch.phase == eng::TouchPhase::Ended || touch.phase == eng::TouchPhase::Cancelled;
}

// A finger or the mouse button is down.
bool PointerHeld(const eng::Input& input) {
    return input.GetMouseButton() || std::any_of(input.Touches().begin(), input.Touches().end(),
                                                 [](const eng::Touch& t) { return !Lifted(t); });
}

// A finger or the mouse button came up in this frame.
bool PointerReleased(const eng::Input& input) {
    return input.GetMouseButtonUp() || std::any_of(input.Touches().begin(), input.Touches().end(), Lifted);
}

}  // namespace

GameField::GameField(const GameField& other)
    : eng::Behaviour<GameField>(other), parts_(other.parts_), tunables_(other.tunables_) {}

GameField::GameField() = default;
GameField::~GameField() = default;

void GameField::Awake() {
    soundSource_ = node().GetComponent<eng::AudioSource>();
    if (!soundSource_) {
        soundSource_ = node().AddComponent<eng::AudioSource>();
        soundSource_->outputGroup = "effectsVol";
    }
}

void GameField::Start() {
    round_.SetLevelTime(0.f);
    if (SwipeController* swipeController = parts_.swipeController.Get()) {
        swipeController->AssignSwipeLeftCommand(&kMoveLeft);
        swipeController->AssignSwipeRightCommand(&kMoveRight);
        swipeController->AssignTapCommand(&kRotate);
        swipeController->AssignStartDragYCommand(&kStartDragY);
        swipeController->AssignEndDragYCommand(&kEndDragY);

        // The gestures count only over the strip of screen the well covers.
        const eng::Camera& camera = node().engine().camera();
        const float top = node().WorldPosition().y;
        const float bottom = top - static_cast<float>(tunables_.fieldRows) * tunables_.blockSize;
        const float screenTop = camera.WorldToScreenPoint({0.f, top}).y;
        const float screenBottom = camera.WorldToScreenPoint({0.f, bottom}).y;
        swipeController->SetBounds(0.f, screenBottom, eng::Camera::kScreenWidth, screenTop - screenBottom);
    }
    fsm_ = std::make_unique<BrixelFSM>(*this);
    SetPaused(false);
}

void GameField::Update() {
    if (!TakesPlay()) return;
    round_.AdvanceTime(node().engine().clock().deltaTime);
    if (SwipeController* swipeController = parts_.swipeController.Get()) {
        // A release in this very frame is the recogniser's to see.
        if (!PointerReleased(node().engine().input())) EndGestureLostWhileNotPolled();
        // A command may change the state: each one runs on the state current then.
        for (const Pelwick::Command* command : swipeController->HandleInput())
            if (BrixelState* state = GetCurrentState()) command->execute(*state);
    }
    if (BrixelState* state = GetCurrentState()) state->Update();
}

void GameField::EndGestureLostWhileNotPolled() {
    SwipeController* swipeController = parts_.swipeController.Get();
    if (!swipeController || !swipeController->IsStarted() || PointerHeld(node().engine().input())) return;
    // The pointer went up while the recogniser was not polled (pause, the
    // guard after it), so it never saw the release. Its drags end now, so a
    // forced fall does not outlast the finger; no tap comes of it.
    const bool draggedX = swipeController->isDraggedX;
    const bool draggedY = swipeController->isDraggedY;
    swipeController->isStarted = swipeController->isDraggedX = swipeController->isDraggedY = false;
    for (const Pelwick::Command* command : {draggedX ? swipeController->endDragXCommand : nullptr,
                                            draggedY ? swipeController->endDragYCommand : nullptr})
        if (BrixelState* state = GetCurrentState(); command && state) command->execute(*state);
}

void GameField::OnDestroy() {
    if (parts_.factory) parts_.factory->ClearPools();
}

void GameField::Connect(const GameFieldParts& parts, const GameFieldTunables& tunables) {
    parts_ = parts;
    tunables_ = tunables;
}

SpeedChanger* GameField::Speed() const { return parts_.speedChanger.Get(); }

bool GameField::TakesPlay() const {
    if (isPaused_) return false;
    const double sinceLoad = node().engine().clock().TimeSinceSceneLoad();
    return static_cast<float>(sinceLoad) - unpausedTime_ >= UNPAUSE_GUARD;
}

BrixelState* GameField::GetCurrentState() const { return fsm_ ? fsm_->GetCurrentState() : nullptr; }

void GameField::SetPaused(bool paused) {
    isPaused_ = paused;
    eng::Engine& engine = node().engine();
    engine.SetTimeScale(paused ? 0.f : 1.f);
    if (paused) {
        ClearMessage();
    } else {
        unpausedTime_ = static_cast<float>(engine.clock().TimeSinceSceneLoad());
        EndGestureLostWhileNotPolled();
    }
    if (BrixelState* state = GetCurrentState()) state->OnPausePressed(paused);
}

void GameField::OnLeftButtonDown() {
    if (isPaused_) return;
    if (BrixelState* state = GetCurrentState()) state->OnLeftButtonDown();
}

void GameField::OnLeftButtonUp() {
    if (BrixelState* state = GetCurrentState()) state->OnLeftButtonUp();
}

void GameField::OnRightButtonDown() {
    if (isPaused_) return;
    if (BrixelState* state = GetCurrentState()) state->OnRightButtonDown();
}

void GameField::OnRightButtonUp() {
    if (BrixelState* state = GetCurrentState()) state->OnRightButtonUp();
}

void GameField::OnFallButtonDown() {
    if (isPaused_) return;
    if (BrixelState* state = GetCurrentState()) state->OnFallButtonDown();
}

void GameField::OnFallButtonUp() {
    if (BrixelState* state = GetCurrentState()) state->OnFallButtonUp();
}

void GameField::OnRotatePressed() {
    if (isPaused_) return;
    if (BrixelState* state = GetCurrentState()) state->OnRotatePressed();
}

void GameField::playSoundOnce(const eng::AudioClip* clip) {
    if (clip && soundSource_) soundSource_->PlayOneShot(*clip);
}

void GameField::ShowGameOver() {
    if (SfxPlayer* sfx = SfxPlayer::Instance()) sfx->playGameOverSound();
    gameOver.Emit();
}

void GameField::updateScoreText(int score) {
    eng::Label* scoreText = parts_.scoreText.Get();
    if (!scoreText) return;
    WriteCounter(scoreText->text, Translator::TranslateKey("SCORE_TXT"), " <mspace=32>", score, "</mspace>");
}

void GameField::UpdateScoreText(int roundScore, int startDelta) {
    const int saved = GlobalModel::Instance().GetScore();
    const int target = GlobalModel::AddToCounter(saved, roundScore);
    if (roundScore <= 0) {
        updateScoreText(target);
        return;
    }
    const float from = static_cast<float>(std::min(GlobalModel::AddToCounter(saved, startDelta), target));
    const float to = static_cast<float>(target);
    eng::Tween::Value(&node(), from, to, 0.8f, [this](float value) {
                          // A float near the counter's top may round past it.
                          const double shown = std::min<double>(std::nearbyint(value), INT32_MAX);
                          updateScoreText(static_cast<int>(shown));
                      })
        .SetIgnoreTimeScale(true);
}

void GameField::UpdateLinesText(int linesDelta) {
    eng::Label* linesText = parts_.linesText.Get();
    if (!linesText) return;
    WriteCounter(linesText->text, Translator::TranslateKey("LINES_TXT"), " ",
                 GlobalModel::AddToCounter(GlobalModel::Instance().GetLinesRemoved(), linesDelta));
}

double GameField::GetTime() const { return node().engine().clock().time; }

void GameField::ShowPieceAtPlace() {
    if (!active_) return;
    eng::Tween::Kill(active_->node());
    const eng::Vec2 at = PiecePosition();
    active_->node().localPosition = CellPosition(at.x, at.y);
}

void GameField::GlidePieceToPlace(float duration) {
    if (!active_) return;
    eng::Tween::Kill(active_->node());
    const eng::Vec2 at = PiecePosition();
    eng::Tween::LocalMove(active_->node(), CellPosition(at.x, at.y), duration);
}

void GameField::QueuePiece(PieceKind kind) {
    const int at = round_.QueueLength();
    if (at >= RoundModel::MAX_QUEUE) return;
    Tetromino* piece =
        parts_.factory->CreateTetrominoById(kind.kind, tunables_.blockSize, parts_.queueHolder.Get(), kind.blockType);
    // A kind outside the table (a damaged save) is queued as the factory made it.
    round_.Queue({piece->Id(), piece->BlockType()});
    preview_.push_back(piece);
    if (at < tunables_.previewLength) {
        piece->SetQueueState();
        RepositionPreview();
    } else {
        piece->node().SetActive(false);
    }
}

void GameField::QueueRandomPiece() {
    // The kind is drawn before the block type, as a piece made at random draws them.
    const int kind = TetroFactory::GetNextTetrominoId();
    QueuePiece({kind, parts_.factory->GetNextBlockType()});
}

Tetromino& GameField::ReplaceNextPiece(PieceKind kind) {
    TetroFactory& factory = *parts_.factory;
    Tetromino* piece =
        factory.CreateTetrominoById(kind.kind, tunables_.blockSize, parts_.queueHolder.Get(), kind.blockType);
    if (preview_.empty()) {
        preview_.push_back(piece);
    } else {
        factory.ReleaseTetromino(preview_.front());
        preview_.front() = piece;
    }
    round_.ReplaceNext({piece->Id(), piece->BlockType()});
    RepositionPreview();
    return *piece;
}

void GameField::BringInNext() {
    Tetromino* landed = active_;
    const PieceKind kind = round_.TakeNext();
    Tetromino* piece = preview_.front();
    preview_.erase(preview_.begin());
    active_ = piece;
    // The piece that landed last, emptied by fixation, is done with once the
    // snapshot has been written: back to the pool, it becomes the piece made
    // for the queue below instead of a new copy of the template.
    if (landed && landed != piece) parts_.factory->ReleaseTetromino(landed);
    piece->node().SetParent(&node());
    piece->SetActiveState();
    round_.Enter(piece->GetMatrix(), kind);
    ShowPieceAtPlace();

    if (round_.QueueLength() < tunables_.previewLength) {
        QueueRandomPiece();
        return;
    }
    // Only after a restore: the saved preview piece waited hidden at the end,
    // and now moves into view.
    for (int i = 0; i < tunables_.previewLength; ++i) {
        Tetromino* shown = preview_[static_cast<std::size_t>(i)];
        if (shown->node().ActiveSelf()) continue;
        shown->node().SetActive(true);
        shown->SetQueueState();
    }
    RepositionPreview();
}

void GameField::RepositionPreview() {
    const std::size_t shown = std::min(preview_.size(), static_cast<std::size_t>(std::max(tunables_.previewLength, 0)));
    for (std::size_t i = 0; i < shown; ++i) {
        Tetromino* piece = preview_[i];
        piece->SetQueueState();
        // Its top-left occupied cell at the holder's origin.
        const TetroBounds& bounds = piece->GetBounds();
        piece->node().localPosition = {-static_cast<float>(bounds.left) * tunables_.blockSize,
                                       static_cast<float>(bounds.top) * tunables_.blockSize};
    }
}

void GameField::PrepareWell() {
    round_.Create(tunables_.fieldRows, tunables_.fieldCols);
    if (blocks_.empty())
        blocks_.assign(static_cast<std::size_t>(tunables_.fieldRows),
                       std::vector<Block*>(static_cast<std::size_t>(tunables_.fieldCols), nullptr));
}

Block* GameField::BlockAt(int row, int col) const {
    if (row < 0 || col < 0 || static_cast<std::size_t>(row) >= blocks_.size()) return nullptr;
    const std::vector<Block*>& cells = blocks_[static_cast<std::size_t>(row)];
    return static_cast<std::size_t>(col) < cells.size() ? cells[static_cast<std::size_t>(col)] : nullptr;
}

void GameField::SettleBlock(Block& block, WellCell cell) {
    block.node().SetParent(&node());
    block.node().localPosition = CellPosition(static_cast<float>(cell.col), static_cast<float>(cell.row));
    block.node().SetActive(true);
    blocks_[static_cast<std::size_t>(cell.row)][static_cast<std::size_t>(cell.col)] = &block;
}

void GameField::AddFixedBlock(int row, int col, int type) {
    round_.SetCell(row, col, type);
    Block* block = parts_.factory->CreateBlock(type, &node(), tunables_.blockSize);
    block->node().localPosition = CellPosition(static_cast<float>(col), static_cast<float>(row));
    blocks_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = block;
}

void GameField::ShatterRow(int row) {
    for (Block*& cell : blocks_[static_cast<std::size_t>(row)]) {
        Block* block = cell;
        cell = nullptr;
        // The shatter is only a decoration: with less motion the block
        // just goes, at the same moment.
        if (!block) continue;
        if (DeviceSettingsStore::LessMotion()) block->Deactivate();
        else block->PlayDestroyEffect();
    }
}

void GameField::DropBlocksOverMarkedRows() {
    // Bottom up, so that a block's new cell has been left already.
    for (int r = tunables_.fieldRows - 1; r >= 0; --r) {
        const int to = round_.RowAfterDrop(r);
        if (to == r) continue;
        auto& fromRow = blocks_[static_cast<std::size_t>(r)];
        auto& toRow = blocks_[static_cast<std::size_t>(to)];
        for (int c = 0; c < tunables_.fieldCols; ++c) {
            Block*& from = fromRow[static_cast<std::size_t>(c)];
            if (!from) continue;
            Block*& dest = toRow[static_cast<std::size_t>(c)];
            dest = from;
            from = nullptr;
            dest->node().localPosition = CellPosition(static_cast<float>(c), static_cast<float>(to));
        }
    }
}

void GameField::ClearRound() {
    for (Tetromino* piece : preview_) parts_.factory->ReleaseTetromino(piece);
    preview_.clear();
    round_.ClearQueue();
    ClearWell();
}

void GameField::ClearWell() {
    round_.ClearWell();
    // The blocks go back to the pool, and their cells are left empty: a
    // pooled block may come back as part of a new piece.
    for (auto& row : blocks_)
        for (Block*& block : row) {
            if (block) block->Deactivate();
            block = nullptr;
        }
}

eng::Node* GameField::CreateTrailBlock() { return parts_.factory->CreateTrailBlock(&node()); }

void GameField::ReleaseTrailBlock(eng::Node* block) { parts_.factory->ReleaseTrailBlock(block); }

bool GameField::IsSwiping() const { return parts_.swipeController && parts_.swipeController->IsStarted(); }

void GameField::ShowMessage(std::string_view text, InformerColor color) {
    if (Informer* informer = parts_.informer.Get()) informer->Show(text, color);
}

void GameField::ClearMessage() {
    if (Informer* informer = parts_.informer.Get()) informer->Reset();
}

void GameField::StartCountdown(std::function<void()> onDone) {
    if (RoundCounter* counter = parts_.roundCounter.Get()) counter->StartCount(std::move(onDone));
    else onDone();
}

void GameField::StopCountdown() {
    if (RoundCounter* counter = parts_.roundCounter.Get()) counter->Reset();
}

void GameField::ShowTutorial(std::function<void()> onClosed) {
    if (TutorialPopup* popup = parts_.tutorialPopup.Get()) popup->Show(std::move(onClosed));
    else onClosed();
}
