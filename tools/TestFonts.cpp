// Linked into the test programs: their engines lay text out with the rasteriser
// the game's platforms use.
#include "TestFonts.h"

#include "engine/backend/sdl/SdlFontRasterizer.h"

namespace vbtest {

std::unique_ptr<eng::FontRasterizer> Fonts() { return eng::MakeSdlFontRasterizer(); }

}  // namespace vbtest
