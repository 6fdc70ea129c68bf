// Linked into the test and benchmark programs: text is laid out with the same rasteriser
// the game's backends install, and fonts are found by the desktop's platform, before main() runs.
#include "engine/backend/sdl/SdlFontRasterizer.h"
#include "engine/backend/sdl/SdlPlatformHost.h"
#include "engine/platform/Platform.h"

namespace {
// Settings and data stay in the test's own folders: the platform is never asked for them here.
eng::SdlPlatformHost gHost({"Dunwhistle", "VitrellBlocks", "./", false});
const bool kFontsInstalled = [] {
    eng::UseSdlFonts();
    eng::Platform::SetHost(&gHost);
    return true;
}();
}  // namespace
