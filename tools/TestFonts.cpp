// Linked into the test programs and benchmarks: their engines lay text out with the rasteriser
// the game's platforms use, and fonts are found by the desktop's platform,
// bound before main() runs.
#include "TestFonts.h"

#include "engine/backend/sdl/SdlPlatformHost.h"
#include "engine/platform/Platform.h"

namespace vbtest {
namespace {
// Settings and data stay in the test's own folders: the platform is never asked for them here.
eng::SdlPlatformHost gHost({"Dunwhistle", "VitrellBlocks", "./", false});
const bool kHostBound = [] {
    eng::Platform::SetHost(&gHost);
    return true;
}();
}  // namespace

std::unique_ptr<eng::FontRasterizer> Fonts() { return gHost.MakeRasterizer(); }

}  // namespace vbtest
