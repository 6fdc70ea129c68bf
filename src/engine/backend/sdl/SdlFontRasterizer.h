#pragma once

namespace eng {

// Installs SDL_ttf as the engine's text rasteriser, unless one is installed
// already. Both backends call it when they start; programs that lay out text
// without a backend (tests, tools) call it themselves.
void UseSdlFonts();

}  // namespace eng
