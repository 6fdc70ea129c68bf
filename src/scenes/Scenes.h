#pragma once
#include <vector>

namespace eng {
class Engine;
}

namespace scenes {

inline constexpr const char* kStartupScene = "Startup";

// Registers every scene of the app with the engine.
void RegisterScenes(eng::Engine& engine);

// The window icon, drawn by our code: RGBA pixels, row by row.
[[nodiscard]] std::vector<unsigned char> DrawWindowIcon(int& width, int& height);

}  // namespace scenes
