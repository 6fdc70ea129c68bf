/*
 * Awake reads the resting places and scales once, and every activation replays the entrance from
 * them. The caption and buttons are placed and set sliding during the call to Show, while the four
 * statistics lines follow in the routine it returns.
 */
#include "ui/PauseTweener.h"

#include "engine/Node.h"
#include "ui/PanelTweener.h"

void PauseTweener::Awake() {
    pauseTextOrigin = PanelTweener::cloneLocalPosition(pauseText);
    buttonHomeOrigin = PanelTweener::cloneLocalPosition(buttonHome);
    buttonRestartOrigin = PanelTweener::cloneLocalPosition(buttonRestart);
    buttonResumeOrigin = PanelTweener::cloneLocalPosition(buttonResume);
    // The order must match the list given to ShowLines in Show, because scales and lines are
    // paired by index.
    lineScales_ = PanelTweener::ScalesOf({scoreText, highscoreText, linesText, timeText});
}

void PauseTweener::OnEnable() { node().StartRoutine(Show()); }

eng::Routine PauseTweener::Show() {
    PanelTweener::hideObjectTopScreen(canvas, pauseText);
    PanelTweener::hideObjectBottomScreen(canvas, buttonHome);
    PanelTweener::hideObjectBottomScreen(canvas, buttonRestart);
    PanelTweener::hideObjectBottomScreen(canvas, buttonResume);
    PanelTweener::SlideIn(pauseText, pauseTextOrigin, 0.f);
    PanelTweener::SlideIn(buttonHome, buttonHomeOrigin, 0.f);
    PanelTweener::SlideIn(buttonRestart, buttonRestartOrigin, 0.2f);
    // With slides of 0.3 s, home lands at 0.3 s, restart at 0.5 s and resume at 0.7 s.
    PanelTweener::SlideIn(buttonResume, buttonResumeOrigin, 0.4f);
    return PanelTweener::ShowLines({scoreText, highscoreText, linesText, timeText}, lineScales_);
}

// Each raw node pointer is passed through the map; a new node field has to join this list or it
// stays unmapped in the clone.
void PauseTweener::OnCloned(const eng::CloneMap& map) {
    for (eng::Node** n : {&canvas, &pauseText, &buttonHome, &buttonRestart, &buttonResume, &buttonSounds, &scoreText,
                          &highscoreText, &linesText, &timeText})
        *n = map.Remap(*n);
}
