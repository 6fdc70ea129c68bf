#pragma once
#include <memory>

#include "engine/render/FontRasterizer.h"

namespace eng {

// Installs SDL_ttf as the engine's text rasteriser, unless one is installed
// already. Both backends call it when they start; programs that lay out text
// without a backend (tests, tools) call it themselves.
void UseSdlFonts();
// SDL_ttf as a rasteriser of its own, for a platform to own.
[[nodiscard]] std::unique_ptr<FontRasterizer> MakeSdlFontRasterizer();

}  // namespace eng
