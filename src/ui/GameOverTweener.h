#pragma once
#include "ui/PanelAnimator.h"

// The game-over panel's animator: the caption drops from above, the home and
// restart buttons rise from below one after the other.
class GameOverTweener : public PanelAnimatorBehaviour<GameOverTweener> {
public:
    [[nodiscard]] static std::vector<Row> Rows(eng::Node* gameOverText, eng::Node* buttonHome,
                                               eng::Node* buttonRestart) {
        return {{gameOverText, Edge::Top, 0.f}, {buttonHome, Edge::Bottom, 0.f}, {buttonRestart, Edge::Bottom, 0.2f}};
    }
};
