#pragma once
#include "engine/Component.h"

namespace eng {
class Label;
class Node;
}  // namespace eng
class GameField;
class TutorialPopup;

// The overlay of a level: the pause and game-over panels over a shade, each
// with the statistics block. Its operations are the handlers of the pause,
// resume, restart and home buttons.
class PanelsController : public eng::Behaviour<PanelsController> {
public:
    eng::Node* popupCanvas = nullptr;
    eng::Node* shadeScreen = nullptr;
    eng::Node* statisticsPanel = nullptr;
    eng::Node* gameOverPanel = nullptr;
    eng::Node* pausePanel = nullptr;
    TutorialPopup* tutorialPopup = nullptr;
    eng::Label* scoreText = nullptr;
    eng::Label* highscoreText = nullptr;
    eng::Label* linesText = nullptr;
    eng::Label* timeText = nullptr;
    GameField* gameField = nullptr;

    void PauseButton();
    // The same pause without an advert: the window lost focus.
    void PauseWithoutAdvert();
    // Resume, restart and home act once per showing of a panel.
    void ResumeButton();
    void RestartButton();
    void HomeButton();
    void ShowPausePanel(bool isShowed);
    void ShowGameOverPanel();
    void UpdateStats();

    [[nodiscard]] bool IsInteractionEnabled() const { return interactionEnabled_; }
    [[nodiscard]] bool IsPauseShown() const;
    [[nodiscard]] bool IsGameOverShown() const;

protected:
    void Awake() override;
    void Start() override;

private:
    void Pause(bool showAdvert);
    bool interactionEnabled_ = false;
};
