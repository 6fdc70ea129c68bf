#pragma once

namespace eng {
class Engine;
}

namespace scenes {

// The start-up scene: the objects that live for the whole run (application
// object, translator, event bus, interface sounds); it hands over to the menu.
void BuildStartupScene(eng::Engine& engine);
void BuildMainMenuScene(eng::Engine& engine);
void BuildLevelScene(eng::Engine& engine);
// Paints the level's art into the shared cache, so that building the level
// (its first start included) takes every picture from there instead of
// holding a frame while it paints. The start-up scene calls it.
void PrepareLevelArt();

}  // namespace scenes
