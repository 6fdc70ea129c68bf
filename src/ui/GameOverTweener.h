#pragma once
#include <array>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace eng {
class Node;
}

// Brings the game-over panel in each time its object becomes active: the
// caption drops from above, the two buttons rise from below one after the
// other, and the statistics lines pop in 0.1 s apart, all on real time.
class GameOverTweener : public eng::Behaviour<GameOverTweener> {
public:
    eng::Node* canvas = nullptr;
    eng::Node* gameOverText = nullptr;
    eng::Node* buttonHome = nullptr;
    eng::Node* buttonRestart = nullptr;
    eng::Node* scoreText = nullptr;
    eng::Node* highscoreText = nullptr;
    eng::Node* linesText = nullptr;
    eng::Node* timeText = nullptr;

    // Resting positions, read once when the animator is created.
    eng::Vec2 gameOverTextOrigin;
    eng::Vec2 buttonHomeOrigin;
    eng::Vec2 buttonRestartOrigin;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnCloned(const eng::CloneMap& map) override;

private:
    eng::Routine Show();
    std::array<eng::Vec2, 4> lineScales_{};
};
