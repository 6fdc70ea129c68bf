#include "scenes/Scenes.h"

#include "engine/Engine.h"
#include "scenes/StartupScene.h"

namespace scenes {

void RegisterScenes(eng::Engine& engine) { engine.RegisterScene(kStartupScene, BuildStartupScene); }

}  // namespace scenes
