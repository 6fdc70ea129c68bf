#include "game/GameField.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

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
#include "game/StartDragYCommand.h"
#include "localization/Translator.h"
#include "pieces/SwipeController.h"
#include "pieces/TetroFactory.h"
#include "progress/GlobalModel.h"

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
    : eng::Behaviour<GameField>(other),
      swipeController(other.swipeController),
      scoreText(other.scoreText),
      linesText(other.linesText),
      factory(other.factory),
      queueHolder(other.queueHolder),
      roundCounter(other.roundCounter),
      tutorialPopup(other.tutorialPopup),
      fieldRows(other.fieldRows),
      fieldCols(other.fieldCols),
      blockSize(other.blockSize),
      lineLight(other.lineLight),
      speedChanger(other.speedChanger),
      moveXSound(other.moveXSound),
      forceYSound(other.forceYSound),
      rotateSound(other.rotateSound),
      fixateSound(other.fixateSound),
      removeSound(other.removeSound),
      informer(other.informer) {}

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
    tetroQueueLength = 1;
    if (swipeController) {
        swipeController->AssignSwipeLeftCommand(&kMoveLeft);
        swipeController->AssignSwipeRightCommand(&kMoveRight);
        swipeController->AssignTapCommand(&kRotate);
        swipeController->AssignStartDragYCommand(&kStartDragY);
        swipeController->AssignEndDragYCommand(&kEndDragY);

        // The gestures count only over the strip of screen the well covers.
        const eng::Camera& camera = node().engine().camera();
        const float top = node().WorldPosition().y;
        const float bottom = top - static_cast<float>(fieldRows) * blockSize;
        const float screenTop = camera.WorldToScreenPoint({0.f, top}).y;
        const float screenBottom = camera.WorldToScreenPoint({0.f, bottom}).y;
        swipeController->SetBounds(0.f, screenBottom, eng::Camera::kScreenWidth, screenTop - screenBottom);
    }
    fsm = std::make_unique<BrixelFSM>(*this);
    SetPaused(false);
}

void GameField::Update() {
    if (isPaused) return;
    const eng::Clock& clock = node().engine().clock();
    if (static_cast<float>(clock.TimeSinceSceneLoad()) - unpausedTime < UNPAUSE_GUARD) return;
    round_.AdvanceTime(clock.deltaTime);
    if (swipeController) {
        // A release in this very frame is the recogniser's to see.
        if (!PointerReleased(node().engine().input())) EndGestureLostWhileNotPolled();
        // A command may change the state: each one runs on the state current then.
        for (const Pelwick::Command* command : swipeController->HandleInput())
            if (BrixelState* state = GetCurrentState()) command->execute(*state);
    }
    if (BrixelState* state = GetCurrentState()) state->Update();
}

void GameField::EndGestureLostWhileNotPolled() {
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
    if (factory) factory->ClearPools();
}

BrixelState* GameField::GetCurrentState() const { return fsm ? fsm->GetCurrentState() : nullptr; }

void GameField::SetPaused(bool paused) {
    isPaused = paused;
    eng::Engine& engine = node().engine();
    engine.SetTimeScale(paused ? 0.f : 1.f);
    if (paused) {
        if (informer) informer->Reset();
    } else {
        unpausedTime = static_cast<float>(engine.clock().TimeSinceSceneLoad());
        EndGestureLostWhileNotPolled();
    }
    if (BrixelState* state = GetCurrentState()) state->OnPausePressed(paused);
}

void GameField::OnLeftButtonDown() {
    if (isPaused) return;
    if (BrixelState* state = GetCurrentState()) state->OnLeftButtonDown();
}

void GameField::OnLeftButtonUp() {
    if (BrixelState* state = GetCurrentState()) state->OnLeftButtonUp();
}

void GameField::OnRightButtonDown() {
    if (isPaused) return;
    if (BrixelState* state = GetCurrentState()) state->OnRightButtonDown();
}

void GameField::OnRightButtonUp() {
    if (BrixelState* state = GetCurrentState()) state->OnRightButtonUp();
}

void GameField::OnFallButtonDown() {
    if (isPaused) return;
    if (BrixelState* state = GetCurrentState()) state->OnFallButtonDown();
}

void GameField::OnFallButtonUp() {
    if (BrixelState* state = GetCurrentState()) state->OnFallButtonUp();
}

void GameField::OnRotatePressed() {
    if (isPaused) return;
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
    if (!linesText) return;
    WriteCounter(linesText->text, Translator::TranslateKey("LINES_TXT"), " ",
                 GlobalModel::AddToCounter(GlobalModel::Instance().GetLinesRemoved(), linesDelta));
}

double GameField::GetTime() const { return node().engine().clock().time; }
