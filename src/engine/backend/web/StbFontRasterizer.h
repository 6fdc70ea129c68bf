#pragma once
#include <memory>

#include "engine/render/FontRasterizer.h"

namespace eng {

// Glyphs drawn by stb_truetype from font files in memory (TrueType and CFF
// outlines), one file read once however many sizes open it. Metrics follow
// the desktop's text library: the em size is the pixel size, the ascent and
// descent come from the font's horizontal header, rounded up.
[[nodiscard]] std::unique_ptr<FontRasterizer> MakeStbFontRasterizer();

}  // namespace eng
