#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/IntMatrix.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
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

// The root controller of a level: the well and its blocks, the preview queue,
// the falling piece, the pause flag and the level time, and the links to the
// scene's other parts. It builds the game state machine on its first frame
// and, every unpaused frame after the one-second guard, runs the gestures'
// commands and the current state's per-frame work.
class GameField : public eng::Behaviour<GameField> {
public:
    GameField();
    // Copies what a scene sets; the running level's state is not copied.
    GameField(const GameField& other);
    ~GameField() override;

    // Links and tunables the scene provides.
    eng::Ref<SwipeController> swipeController;
    eng::Ref<eng::Label> scoreText;
    eng::Ref<eng::Label> linesText;
    eng::Ref<TetroFactory> factory;
    eng::Ref<eng::Node> queueHolder;
    eng::Ref<RoundCounter> roundCounter;
    // Shown by the tutorial state; none skips the tutorial.
    eng::Ref<TutorialPopup> tutorialPopup;
    int fieldRows = 20;
    int fieldCols = 10;
    float blockSize = 0.72f;
    const eng::Node* lineLight = nullptr;
    eng::Ref<SpeedChanger> speedChanger;
    const eng::AudioClip* moveXSound = nullptr;
    const eng::AudioClip* forceYSound = nullptr;
    const eng::AudioClip* rotateSound = nullptr;
    const eng::AudioClip* fixateSound = nullptr;
    const eng::AudioClip* removeSound = nullptr;
    eng::Ref<Informer> informer;

    // Emitted when the round is over, after the game-over sound; the panels
    // listen and show the game-over panel.
    eng::Signal<> gameOver;

    // The round's rules and data: the well and the level time. The well is
    // empty until the init state creates it.
    [[nodiscard]] RoundModel& Round() { return round_; }
    [[nodiscard]] const RoundModel& Round() const { return round_; }

    // State kept while the level runs.
    std::vector<std::vector<Block*>> fieldBlocks;
    bool isLeftPressed = false;
    bool isRightPressed = false;
    int tetroQueueLength = 1;
    std::vector<Tetromino*> tetrominoQueue;
    Tetromino* activeTetromino = nullptr;
    bool isPaused = false;
    float unpausedTime = 0.f;
    std::unique_ptr<BrixelFSM> fsm;

    void SetPaused(bool paused);
    [[nodiscard]] BrixelState* GetCurrentState() const;

    // On-screen and key entry points. Presses are ignored while paused;
    // releases always go through, so a release during pause clears the hold.
    void OnLeftButtonDown();
    void OnLeftButtonUp();
    void OnRightButtonDown();
    void OnRightButtonUp();
    void OnFallButtonDown();
    void OnFallButtonUp();
    void OnRotatePressed();

    void playSoundOnce(const eng::AudioClip* clip);
    void PlayForceYSound() { playSoundOnce(forceYSound); }
    void PlayRemoveSound() { playSoundOnce(removeSound); }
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
    [[nodiscard]] eng::Vec2 CellPosition(float x, float y) const { return {x * blockSize, -y * blockSize}; }

    // The pause guard: game time since the level loaded, less unpausedTime.
    static constexpr float UNPAUSE_GUARD = 1.f;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Ends the recogniser's gesture when no pointer is down any more.
    void EndGestureLostWhileNotPolled();

    eng::AudioSource* soundSource_ = nullptr;
    RoundModel round_;
};
