#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"

namespace eng {
class Label;
}  // namespace eng
class GameField;
class TutorialPopup;


// The overlay of a level: the pause and game-over panels over a shade, each
// with the statistics block. Its operations are the handlers of the pause,
// resume, restart and home buttons.
class PanelsController : public eng::Behaviour<PanelsController> {
public:
    eng::Ref<eng::Node> popupCanvas;
    eng::Ref<eng::Node> shadeScreen;
    eng::Ref<eng::Node> statisticsPanel;
    eng::Ref<eng::Node> gameOverPanel;
    eng::Ref<eng::Node> pausePanel;
    eng::Ref<TutorialPopup> tutorialPopup;
    eng::Ref<eng::Label> scoreText;
    eng::Ref<eng::Label> highscoreText;
    eng::Ref<eng::Label> linesText;
    eng::Ref<eng::Label> timeText;
    // The level it overlays; the panels show the game-over panel when it announces the end.
    eng::Ref<GameField> gameField;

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
    eng::Connection gameOver_;
};
