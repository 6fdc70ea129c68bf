#pragma once
#include <array>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace eng {
class Node;
}

// Brings the pause panel in each time its object becomes active: the caption
// drops from above, the three buttons rise from below one after the other,
// and the statistics lines pop in 0.1 s apart. It runs on real time, as the
// game is paused while the panel shows. The sound button stays put.
class PauseTweener : public eng::Behaviour<PauseTweener> {
public:
    eng::Node* canvas = nullptr;
    eng::Node* pauseText = nullptr;
    eng::Node* buttonHome = nullptr;
    eng::Node* buttonRestart = nullptr;
    eng::Node* buttonResume = nullptr;
    eng::Node* buttonSounds = nullptr;
    eng::Node* scoreText = nullptr;
    eng::Node* highscoreText = nullptr;
    eng::Node* linesText = nullptr;
    eng::Node* timeText = nullptr;

    // Resting positions, read once when the animator is created.
    eng::Vec2 pauseTextOrigin;
    eng::Vec2 buttonHomeOrigin;
    eng::Vec2 buttonRestartOrigin;
    eng::Vec2 buttonResumeOrigin;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnCloned(const eng::CloneMap& map) override;

private:
    eng::Routine Show();
    // The lines' own scales, which every pulse returns to.
    std::array<eng::Vec2, 4> lineScales_{};
};
