// Linked into the test and benchmark programs: text is laid out with the same rasteriser
// the game's backends install, before main() runs.
#include "engine/backend/sdl/SdlFontRasterizer.h"

namespace {
const bool kFontsInstalled = [] {
    eng::UseSdlFonts();
    return true;
}();
}  // namespace
