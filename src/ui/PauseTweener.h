#pragma once
#include "ui/PanelAnimator.h"

// The pause panel's animator: the caption drops from above, the home,
// restart and resume buttons rise from below one after the other. The sound
// button is not a row: it stays where the scene put it.
class PauseTweener : public PanelAnimatorBehaviour<PauseTweener> {
public:
    [[nodiscard]] static std::vector<Row> Rows(eng::Node* pauseText, eng::Node* buttonHome, eng::Node* buttonRestart,
                                               eng::Node* buttonResume) {
        return {{pauseText, Edge::Top, 0.f},
                {buttonHome, Edge::Bottom, 0.f},
                {buttonRestart, Edge::Bottom, 0.2f},
                {buttonResume, Edge::Bottom, 0.4f}};
    }
};
