/*
 * Plays the entrance of the game-over panel each time it is enabled. Awake records where the
 * caption and buttons rest and how large the text lines are; Show then moves them off screen and
 * slides them back to those recorded places.
 */
#include "ui/GameOverTweener.h"

#include "engine/Node.h"
#include "ui/PanelTweener.h"

void GameOverTweener::Awake() {
    // Must be read before Show hides the nodes, or the slides would end off screen.
    gameOverTextOrigin = PanelTweener::cloneLocalPosition(gameOverText);
    buttonHomeOrigin = PanelTweener::cloneLocalPosition(buttonHome);
    buttonRestartOrigin = PanelTweener::cloneLocalPosition(buttonRestart);
    lineScales_ = PanelTweener::ScalesOf({scoreText, highscoreText, linesText, timeText});
}

void GameOverTweener::OnEnable() { node().StartRoutine(Show()); }

eng::Routine GameOverTweener::Show() {
    PanelTweener::hideObjectTopScreen(canvas, gameOverText);
    PanelTweener::hideObjectBottomScreen(canvas, buttonHome);
    PanelTweener::hideObjectBottomScreen(canvas, buttonRestart);
    PanelTweener::SlideIn(gameOverText, gameOverTextOrigin, 0.f);
    PanelTweener::SlideIn(buttonHome, buttonHomeOrigin, 0.f);
    PanelTweener::SlideIn(buttonRestart, buttonRestartOrigin, 0.2f);
    return PanelTweener::ShowLines({scoreText, highscoreText, linesText, timeText}, lineScales_);
}

void GameOverTweener::OnCloned(const eng::CloneMap& map) {
    // Swaps each node pointer for its counterpart in the map, so the clone animates its own nodes.
    for (eng::Node** n : {&canvas, &gameOverText, &buttonHome, &buttonRestart, &scoreText, &highscoreText, &linesText,
                          &timeText})
        *n = map.Remap(*n);
}
