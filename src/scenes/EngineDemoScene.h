#pragma once

namespace eng {
class Engine;
}

namespace scenes {

// A scene that shows the engine at work (--scene EngineDemo). Sprites ride game-time tweens, a fixed-width label counts game
// time in a routine, a button clicks with a synthesized sound, and P pauses
// (time scale 0) while a real-time tween keeps moving.
void BuildEngineDemoScene(eng::Engine& engine);

}  // namespace scenes
