#pragma once
#include <string>
#include <vector>

#include "ui/SceneNames.h"

namespace eng {
class Engine;
}

namespace scenes {

// Registers every scene of the app with the engine.
void RegisterScenes(eng::Engine& engine);

// The window icon, drawn by our code: RGBA pixels, row by row, `size` pixels
// square (the window takes 64; the installed icons are drawn at every size).
[[nodiscard]] std::vector<unsigned char> DrawWindowIcon(int& width, int& height, int size = 64);
// The same icon as an SVG document, for the scalable icon.
[[nodiscard]] std::string WindowIconSvg();

}  // namespace scenes
