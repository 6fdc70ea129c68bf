#pragma once

namespace eng {
class Engine;
}
class HouseAdvert;

namespace scenes {

// The start-up scene: the objects that live for the whole run (application
// object, translator, event bus, interface sounds); it hands over to the menu.
void BuildStartupScene(eng::Engine& engine);
void BuildMainMenuScene(eng::Engine& engine);
void BuildLevelScene(eng::Engine& engine);
// The screens of the game services: "Leaderboard" and "Awards".
void BuildLeaderboardScene(eng::Engine& engine);
void BuildAwardsScene(eng::Engine& engine);
// The house advert's objects under a root canvas; the advert shows it.
HouseAdvert* BuildHouseAdvert(eng::Engine& engine);
// Developer scenes: the service screens over sample data, and the advert
// over a level.
void BuildSampleAwardsScene(eng::Engine& engine);
void BuildSampleLeaderboardScene(eng::Engine& engine);
void BuildSampleAdvertScene(eng::Engine& engine);
void BuildSettingsScene(eng::Engine& engine);
// Paints the level's art into the shared cache, so that building the level
// (its first start included) takes every picture from there instead of
// holding a frame while it paints. The start-up scene calls it.
void PrepareLevelArt();

}  // namespace scenes
