#pragma once

namespace eng {

// The engine's clocks. Game time is real time scaled by timeScale; at scale 0
// it stands still, and so do game-time waits, game-time tweens and physics.
struct Clock {
    double realTime = 0.0;       // seconds since start, unscaled
    double time = 0.0;           // game seconds since start
    float unscaledDeltaTime = 0.f;
    float deltaTime = 0.f;       // unscaledDeltaTime * timeScale
    float timeScale = 1.f;
    float fixedDeltaTime = 0.02f;
    double sceneLoadTime = 0.0;  // game time when the current scene was loaded
    long long frameCount = 0;

    [[nodiscard]] double TimeSinceSceneLoad() const { return time - sceneLoadTime; }
};

// The clock of the engine that is running now; routines read it when they
// start a wait.
[[nodiscard]] const Clock& CurrentClock();
void SetCurrentClock(const Clock* clock);

}  // namespace eng
