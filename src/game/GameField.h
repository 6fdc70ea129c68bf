#pragma once
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/IntMatrix.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "game/InformerColor.h"
#include "game/model/RoundModel.h"

namespace eng {
class AudioClip;
class AudioSource;
class Label;
class Node;
}  // namespace eng
class Block;
class BrixelFSM;
class BrixelState;
class Informer;
class RoundCounter;
class SpeedChanger;
class SwipeController;
class TetroFactory;
class TutorialPopup;
class Tetromino;

// What the scene gives the level: the objects the game field drives and
// the sounds it plays. Set while the scene is built, before the first frame.
struct GameFieldParts {
    eng::Ref<SwipeController> swipeController;
    eng::Ref<eng::Label> scoreText;
    eng::Ref<eng::Label> linesText;
    eng::Ref<TetroFactory> factory;
    eng::Ref<eng::Node> queueHolder;
    eng::Ref<RoundCounter> roundCounter;
    // Shown by the tutorial state; none skips the tutorial.
    eng::Ref<TutorialPopup> tutorialPopup;
    // The template of a removed row's flash; none shows no flash.
    const eng::Node* lineLight = nullptr;
    eng::Ref<SpeedChanger> speedChanger;
    eng::Ref<Informer> informer;
    const eng::AudioClip* moveXSound = nullptr;
    const eng::AudioClip* forceYSound = nullptr;
    const eng::AudioClip* rotateSound = nullptr;
    const eng::AudioClip* fixateSound = nullptr;
    const eng::AudioClip* removeSound = nullptr;
};

// The level's sizes: the well in cells, a cell in world units, and how many
// pieces the preview shows.
struct GameFieldTunables {
    int fieldRows = 20;
    int fieldCols = 10;
    float blockSize = 0.72f;
    int previewLength = 1;
};

// The root controller of a level, between the round's model and the scene's
// objects: it keeps the falling piece, the preview and the well's blocks in
// step with the model, and the pause flag and the held side buttons. It
// builds the game state machine on its first frame and, every unpaused frame
// after the one-second guard, runs the gestures' commands and the current
// state's per-frame work. The states read the rules from Round() and ask for
// what the player sees through the operations below.
class GameField : public eng::Behaviour<GameField> {
public:
    GameField();
    // Copies what a scene sets; the running level's state is not copied.
    GameField(const GameField& other);
    ~GameField() override;

    void Connect(const GameFieldParts& parts, const GameFieldTunables& tunables);
    [[nodiscard]] const GameFieldParts& Parts() const { return parts_; }
    [[nodiscard]] const GameFieldTunables& Tunables() const { return tunables_; }
    // The speed changer the scene gave, none in a level built without one.
    [[nodiscard]] SpeedChanger* Speed() const;

    // Emitted when the round is over, after the game-over sound; the panels
    // listen and show the game-over panel.
    eng::Signal<> gameOver;

    // The round's rules and data: the well, the falling piece, the queue of
    // kinds and the level time. The well is empty until the init state
    // creates it.
    [[nodiscard]] RoundModel& Round() { return round_; }
    [[nodiscard]] const RoundModel& Round() const { return round_; }

    void SetPaused(bool paused);
    [[nodiscard]] bool IsPaused() const { return isPaused_; }
    // Scene time of the last resume (or of the first frame).
    [[nodiscard]] float ResumedAt() const { return unpausedTime_; }
    // Unpaused and past the guard after the last resume.
    [[nodiscard]] bool TakesPlay() const;
    // A restart leaves the pause without resuming the clock: the count-down
    // of the new round does that.
    void LeavePauseForRestart() { isPaused_ = false; }
    [[nodiscard]] BrixelState* GetCurrentState() const;
    // The level's state machine, none before the first frame.
    [[nodiscard]] BrixelFSM* Machine() const { return fsm_.get(); }

    // On-screen and key entry points. Presses are ignored while paused;
    // releases always go through, so a release during pause clears the hold.
    void OnLeftButtonDown();
    void OnLeftButtonUp();
    void OnRightButtonDown();
    void OnRightButtonUp();
    void OnFallButtonDown();
    void OnFallButtonUp();
    void OnRotatePressed();

    // The side buttons held, dir -1 for left, +1 for right. Each is kept
    // apart: a press of one while the other is held may leave both held.
    [[nodiscard]] bool IsSideHeld(int dir) const { return dir < 0 ? leftHeld_ : rightHeld_; }
    [[nodiscard]] bool IsAnySideHeld() const { return leftHeld_ || rightHeld_; }
    void HoldSide(int dir) { (dir < 0 ? leftHeld_ : rightHeld_) = true; }
    void ReleaseSide(int dir) { (dir < 0 ? leftHeld_ : rightHeld_) = false; }

    // The falling piece, none before the first one comes in.
    [[nodiscard]] Tetromino* ActivePiece() const { return active_; }
    // Puts the falling piece on its cell at once, its tweens killed.
    void ShowPieceAtPlace();
    // Glides the falling piece to its cell, linear, game time, its tweens killed.
    void GlidePieceToPlace(float duration);

    // The preview shows the model's queue of kinds: one piece made for each
    // kind queued, in the same order; the first previewLength are shown,
    // the rest wait hidden.
    void QueuePiece(PieceKind kind);
    // A piece of a random kind and block type joins the queue.
    void QueueRandomPiece();
    // The first piece of the queue becomes one of `kind`, as a level set up
    // by hand does; the piece it replaces goes back to the factory.
    Tetromino& ReplaceNextPiece(PieceKind kind);
    // The first queued piece comes in at the top of the well; the piece that
    // landed before it goes back to the factory, and the preview is topped up.
    void BringInNext();
    [[nodiscard]] int PreviewCount() const { return static_cast<int>(preview_.size()); }
    [[nodiscard]] Tetromino* PreviewPiece(int i) const { return preview_.at(static_cast<std::size_t>(i)); }

    // The model's well of the tunables' size and a block grid over it, unless
    // they are there already.
    void PrepareWell();
    // The well's blocks, one for each filled cell of the model's well.
    [[nodiscard]] Block* BlockAt(int row, int col) const;
    // A block of the falling piece, or a new one, takes its cell in the well.
    void SettleBlock(Block& block, WellCell cell);
    // A block of `type` on a cell, in the model and on screen, as a level set
    // up by hand or a restored round has it.
    void AddFixedBlock(int row, int col, int type);
    // The blocks of a removed row go: shattered, or just gone with less motion.
    void ShatterRow(int row);
    // The blocks above the marked rows move down with them (see
    // RoundModel::DropMarkedRows).
    void DropBlocksOverMarkedRows();
    // Empties the well, its blocks back to their pool.
    void ClearWell();
    // Empties the well, the queue and the preview, for a new round in place.
    void ClearRound();

    // The trail of a forced fall: faded blocks from the factory's pool.
    eng::Node* CreateTrailBlock();
    void ReleaseTrailBlock(eng::Node* block);
    // The recogniser is following a gesture.
    [[nodiscard]] bool IsSwiping() const;
    void ShowMessage(std::string_view text, InformerColor color);
    void ClearMessage();
    // The count-down before a piece comes in; `onDone` runs at its end, or at
    // once in a level without a counter.
    void StartCountdown(std::function<void()> onDone);
    void StopCountdown();
    // The tutorial popup; `onClosed` runs when it is closed, or at once in a
    // level without one.
    void ShowTutorial(std::function<void()> onClosed);

    void PlayMoveSound() { playSoundOnce(parts_.moveXSound); }
    void PlayForceYSound() { playSoundOnce(parts_.forceYSound); }
    void PlayRotateSound() { playSoundOnce(parts_.rotateSound); }
    void PlayFixateSound() { playSoundOnce(parts_.fixateSound); }
    void PlayRemoveSound() { playSoundOnce(parts_.removeSound); }
    void ShowGameOver();

    // Shows saved + roundScore: at once when roundScore <= 0, otherwise
    // counting up over 0.8 s of real time from saved + startDelta.
    void UpdateScoreText(int roundScore, int startDelta);
    void updateScoreText(int score);
    void UpdateLinesText(int linesDelta);
    // The engine's game clock: it stands still while paused. Kept in double
    // precision, so that differences of it stay exact however long the app runs.
    [[nodiscard]] double GetTime() const;

    // The falling piece's place in the well, in cells.
    [[nodiscard]] eng::Vec2 PiecePosition() const {
        const Place at = round_.PiecePlace();
        return {static_cast<float>(at.x), static_cast<float>(at.y)};
    }
    // Where well cell (column x, row y) sits relative to the game field.
    [[nodiscard]] eng::Vec2 CellPosition(float x, float y) const {
        return {x * tunables_.blockSize, -y * tunables_.blockSize};
    }

    // The pause guard: game time since the level loaded, less the time of
    // the last resume.
    static constexpr float UNPAUSE_GUARD = 1.f;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Ends the recogniser's gesture when no pointer is down any more.
    void EndGestureLostWhileNotPolled();
    void playSoundOnce(const eng::AudioClip* clip);
    // Every shown preview piece in its queue look, at its place under the holder.
    void RepositionPreview();

    GameFieldParts parts_;
    GameFieldTunables tunables_;
    eng::AudioSource* soundSource_ = nullptr;
    RoundModel round_;
    // The well's blocks, row by row; none where the cell is empty.
    std::vector<std::vector<Block*>> blocks_;
    std::vector<Tetromino*> preview_;
    Tetromino* active_ = nullptr;
    bool leftHeld_ = false;
    bool rightHeld_ = false;
    bool isPaused_ = false;
    float unpausedTime_ = 0.f;
    std::unique_ptr<BrixelFSM> fsm_;
};
