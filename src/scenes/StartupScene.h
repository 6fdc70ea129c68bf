#pragma once

namespace eng {
class Engine;
}

namespace scenes {

// The start-up scene: shows the engine at work until the game's own scenes
// take over. Sprites ride game-time tweens, a fixed-width label counts game
// time in a routine, a button clicks with a synthesized sound, and P pauses
// (time scale 0) while a real-time tween keeps moving.
void BuildStartupScene(eng::Engine& engine);

}  // namespace scenes
