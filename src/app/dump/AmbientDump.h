#pragma once
#include <nlohmann/json.hpp>

namespace eng {
class Engine;
}

namespace app {

// "ambient": the background effects of the scene. "flyingRects": `active`,
// `pooled`, `speedMultiplier`, `minX` and `maxX` (the smallest and largest
// local x of the active rectangles, null with none) and `alphaSum` (their
// opacities summed, so a test sees twinkles move); null without a stream or
// when it draws nothing (less motion). "clouds": `active` and `x` (each
// active cloud's x, in order); null without clouds or when they draw nothing.
[[nodiscard]] nlohmann::json DumpAmbient(eng::Engine& engine);

}  // namespace app
