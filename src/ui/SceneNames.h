#pragma once

// The names the scenes are registered and loaded by. They sit in the
// interface layer, the lowest one that loads a scene (the menu, the panels,
// the game controller and the service screens all fade to one), so every
// caller above it names a scene by constant and a typo fails to compile.
namespace scenes {

inline constexpr const char* kStartupScene = "Startup";
inline constexpr const char* kMainMenuScene = "MainMenu";
inline constexpr const char* kLevelScene = "Level";
inline constexpr const char* kSettingsScene = "Settings";
inline constexpr const char* kLeaderboardScene = "Leaderboard";
inline constexpr const char* kAwardsScene = "Awards";

// Developer scenes for judging the engine, the art and the type by eye (--scene NAME).
inline constexpr const char* kEngineDemoScene = "EngineDemo";
inline constexpr const char* kPieceSheetScene = "PieceSheet";
inline constexpr const char* kLanguageSheetScene = "LanguageSheet";
inline constexpr const char* kAwardsSampleScene = "AwardsSample";
inline constexpr const char* kLeaderboardSampleScene = "LeaderboardSample";
inline constexpr const char* kAdvertSampleScene = "AdvertSample";

}  // namespace scenes
