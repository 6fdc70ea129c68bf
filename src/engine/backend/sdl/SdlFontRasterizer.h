#pragma once
#include <memory>

#include "engine/render/FontRasterizer.h"

namespace eng {

// SDL_ttf as a text rasteriser, for an engine to keep (Engine::UseFontRasterizer):
// both platforms draw their text with it, and so do the test programs.
[[nodiscard]] std::unique_ptr<FontRasterizer> MakeSdlFontRasterizer();

}  // namespace eng
